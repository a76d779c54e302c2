#pragma once

#include <QColor>
#include <QWidget>

class Navigator;

// The application root: its fixed presentation settings and the navigator that holds every screen,
// starting with the start page.
class MyApp final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyApp)

public:
    static inline const QString title = QStringLiteral("Tally Grove Rewards");
    static inline const QColor seedColor = QColor(0x21, 0x96, 0xF3);

    explicit MyApp(QWidget* parent = nullptr);

    Navigator* navigator() const { return screens; }

private:
    Navigator* screens;
};
