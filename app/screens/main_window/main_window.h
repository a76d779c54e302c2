#pragma once

#include "ui/screen.h"

#include <memory>

class API;

// The counter screen around one shown customer.
class MainWindow final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(QWidget* parent = nullptr);

private:
    std::shared_ptr<API> api;
};
