// Draws the Register screen as the start page opens it, offscreen, into the PNG file named on the
// command line (the picture in README.md).

#include "api/api.h"
#include "main/my_app.h"
#include "main/seed_palette.h"
#include "screens/register/register_screen.h"
#include "support/temporary_preferences.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The platform plugin is picked while QApplication is constructed, so this has to come first;
    // it lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication has already taken out the options it knows, such as -style, so only what is
    // left is counted.
    if (argc != 2) {
        QTextStream(stderr) << "usage: register_snapshot FILE.png\n";
        return 2;
    }
    QApplication::setPalette(seedPalette(MyApp::seedColor));
    const TemporaryPreferences preferences;

    Navigator navigator;
    navigator.resize(900, 560);
    // An untitled screen lies underneath so that Register is second on the stack and shows its
    // back control.
    navigator.replaceAll(new Screen(QString()));
    auto* screen = new RegisterScreen(API::create());
    navigator.push(screen);
    navigator.show();
    QTest::keyClicks(screen->findChild<QLineEdit*>("descriptionField"), QStringLiteral("Front counter"));
    QTest::keyClicks(screen->findChild<QLineEdit*>("emailField"), QStringLiteral("owner@example.com"));
    QTest::keyClicks(screen->findChild<QLineEdit*>("passwordField"), QStringLiteral("example"));
    // Runs the event loop briefly so that pending layout and paint events are handled before the
    // grab.
    QTest::qWait(100);
    if (!navigator.grab().save(QString::fromLocal8Bit(argv[1]))) {
        QTextStream(stderr) << "could not write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
