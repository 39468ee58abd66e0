// The first start on a screen the 100 % window does not fit (an 800 × 600 projector): the window
// opens at the largest zoom step that fits, wholly on the screen, and its title says the view was
// made smaller; a remembered larger zoom opens fitting too, and stays remembered for a larger
// screen. Runs with an 800 × 600 screen.
#include "clipping.h"
#include "formfixture.h"

#include "ui/language/language.h"
#include "ui/programname.h"
#include "ui/view/settingsfile.h"
#include "ui/view/viewsettings.h"
#include "ui/view/zoom.h"

#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

/// The window as the program starts it: in the remembered view, activated.
std::unique_ptr<TForm1> started() {
    auto form = std::make_unique<TForm1>();
    ui::view::viewsettings::showRemembered(*form);
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the window did not become active");
    return form;
}

/// Names of the visible controls that reach past the window's edges.
QStringList cutOff(const TForm1& form) {
    QStringList cut;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&form) || w->objectName().isEmpty())
            continue;
        const QRect inWindow(w->mapTo(&form, QPoint(0, 0)), w->size());
        if (!form.rect().contains(inWindow))
            cut << w->objectName();
    }
    return cut;
}

/// The notice a window started at percent shows in its title, in German.
QString germanNotice(int percent) {
    return QStringLiteral("Ansicht auf %1 % verkleinert, damit das Fenster auf den Bildschirm "
                          "passt")
        .arg(percent);
}

void remember(int percent) {
    ui::view::viewsettings::save(ui::view::settingsfile::userFile(), {percent, false});
}

} // namespace

class FirstStartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(screen == QSize(800, 600), "this test runs with an 800 x 600 screen");
        // 100 % needs 1017 x 721 pixels: more than the screen has.
        QVERIFY(ui::view::zoom::contentSizeAt(100).width() > screen.width());
        // The remembered view lives in the test location, never in the user's settings.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("BrauntrunkFirstStartTest"));
        QCoreApplication::setApplicationName(QStringLiteral("BrauntrunkFirstStartTest"));
    }
    void init() { QFile::remove(ui::view::settingsfile::userFile()); }
    void cleanupTestCase() { QFile::remove(ui::view::settingsfile::userFile()); }

    /// The very first start (no settings file): 75 %, the largest step whose content (763 x 541)
    /// fits into 800 x 600; every control within the window, the window on the screen, no text
    /// cut off, and the title says why the view is smaller.
    void theFirstStartFitsTheScreen() {
        QVERIFY(!QFile::exists(ui::view::settingsfile::userFile()));
        auto form = started();
        QCOMPARE(form->zoomPercent(), 75);
        QCOMPARE(form->contentScale(), 0.75);
        const QRect available = form->screen()->availableGeometry();
        QVERIFY2(available.contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(form->frameGeometry().x())
                                .arg(form->frameGeometry().y())
                                .arg(form->frameGeometry().width())
                                .arg(form->frameGeometry().height())));
        QVERIFY2(cutOff(*form).isEmpty(), qPrintable(cutOff(*form).join(", ")));
        QVERIFY2(clippedTexts(*form).isEmpty(), qPrintable(clippedTexts(*form).join(", ")));
        QCOMPARE(form->windowTitle(),
                 QString(ui::ProgramName) + QStringLiteral(" \u2013 ") + germanNotice(75));
        // The start remembers nothing of its own.
        QVERIFY(!QFile::exists(ui::view::settingsfile::userFile()));
    }

    /// A zoom remembered from a larger screen opens fitting too, with the same notice, and stays
    /// remembered for the next start on a larger screen; a remembered 75 % is the user's own
    /// choice and needs no notice.
    void aRememberedZoomOpensFitting_data() {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<bool>("notice");
        QTest::newRow("100 %") << 100 << true;
        QTest::newRow("90 %") << 90 << true;
        QTest::newRow("150 %") << 150 << true;
        QTest::newRow("300 %") << 300 << true;
        QTest::newRow("75 %") << 75 << false;
    }
    void aRememberedZoomOpensFitting() {
        QFETCH(int, remembered);
        QFETCH(bool, notice);
        remember(remembered);
        auto form = started();
        QCOMPARE(form->zoomPercent(), 75);
        QVERIFY(form->screen()->availableGeometry().contains(form->frameGeometry()));
        QVERIFY2(cutOff(*form).isEmpty(), qPrintable(cutOff(*form).join(", ")));
        QCOMPARE(form->windowTitle().contains(germanNotice(75)), notice);
        QCOMPARE(ui::view::settingsfile::read(ui::view::settingsfile::userFile()).zoomPercent,
                 std::optional<int>(remembered));
    }

    /// The notice stays through a change of language, after the window's own new title, and
    /// goes once the user chooses a zoom; that zoom is remembered.
    void theNoticeLastsUntilTheViewIsChosen() {
        auto form = started();
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::English);
        QVERIFY2(
            form->windowTitle().startsWith(QString(ui::ProgramName) + QStringLiteral(" \u2013 ")),
            qPrintable(form->windowTitle()));
        QVERIFY2(form->windowTitle().contains(u"75 %"), qPrintable(form->windowTitle()));
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
        QCOMPARE(form->windowTitle(),
                 QString(ui::ProgramName) + QStringLiteral(" \u2013 ") + germanNotice(75));

        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form->zoomPercent(), 90);
        QCOMPARE(form->windowTitle(), QString(ui::ProgramName));
        QCOMPARE(ui::view::settingsfile::read(ui::view::settingsfile::userFile()).zoomPercent,
                 std::optional<int>(90));
        // The notice does not come back with a new language.
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::English);
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
        QCOMPARE(form->windowTitle(), QString(ui::ProgramName));
    }
};

QTEST_MAIN(FirstStartTest)
#include "tst_firststart.moc"
