#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>

class QLocalSocket;

// One counter per desktop session. The first start claims the session and listens for later ones; a
// later start asks it to bring its window to the front and ends, so that two windows never contend for
// the till link's port, the keyring and the preferences.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Start
    {
        // This process holds the session from now on (or runs unguarded where the folder cannot hold a
        // claim); later starts ask it for its window.
        First,
        // Another process holds the session and has brought its window to the front.
        Shown,
        // Another process holds the session but did not answer in time.
        Unanswered,
    };

    // `folder` must be private to the user, as sessionFolder() gives it; `session` names the desktop
    // session inside it. With no folder, nothing is claimed and no later start is answered.
    SingleInstance(const QString& folder, const QString& session, QObject* parent = nullptr);
    ~SingleInstance() override;

    // A folder that only the user can enter: the user's runtime folder when it is one, otherwise
    // "counterside" in the user's cache, made (mode 0700) or narrowed to the user. Empty when neither
    // is a folder of the user's own: a name that others could take over is never used.
    static QString sessionFolder();
    // A name for this user on this machine and display.
    static QString sessionName();

    // Claims the session, or asks its holder to show its window, within `limit`.
    Start start(std::chrono::milliseconds limit);

Q_SIGNALS:
    // A later start asked for the window.
    void showRequested();

private:
    bool _claim();
    void _listen();
    bool _askToShow(const QDeadlineTimer& deadline);
    void _answer(QLocalSocket* caller);

    // Empty without a folder of the user's own.
    const QString socketPath;
    // Declared before the server, so that the socket is closed before the claim is given up.
    QLockFile claim;
    QLocalServer server;
};
