// The remembered view: zoom and full screen come back at the next start; a missing, unreadable
// or nonsensical settings file gives the 100 % default. Never touches the user's own settings.
#include "formfixture.h"

#include "ui/viewsettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

class ViewSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("BrauntrunkTest"));
        QCoreApplication::setApplicationName(QStringLiteral("BrauntrunkTest"));
    }

    void init() { QSettings().clear(); }
    void cleanupTestCase() { QSettings().clear(); }

    void aMissingFileGivesTheDefault() {
        QTemporaryDir dir;
        const QSettings settings(dir.filePath("none.conf"), QSettings::IniFormat);
        const viewsettings::ViewState state = viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 100);
        QCOMPARE(state.fullScreen, false);
    }

    void unreadableOrNonsensicalEntriesGiveTheDefault_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("\x01\x02[[[not ini\xff\xfe\n=\n");
        QTest::newRow("zoom not a step") << QByteArray("[view]\nzoomPercent=137\n");
        QTest::newRow("zoom not a number") << QByteArray("[view]\nzoomPercent=gross\n");
        QTest::newRow("negative zoom") << QByteArray("[view]\nzoomPercent=-100\n");
    }

    void unreadableOrNonsensicalEntriesGiveTheDefault() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath("view.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const QSettings settings(file.fileName(), QSettings::IniFormat);
        QCOMPARE(viewsettings::load(settings).zoomPercent, 100);
    }

    void aFileQtFlagsAsBrokenGivesTheDefault_data() {
        QTest::addColumn<QByteArray>("content");
        // Qt reads what it can of a malformed INI file and reports FormatError; here what it
        // could read is a zoom step and full screen. (Most broken lines Qt skips without a
        // word, as the garbage above: an unclosed section header is one it flags.)
        QTest::newRow("section header not closed, before the entries")
            << QByteArray("[view\nzoomPercent=150\nfullScreen=true\n");
        QTest::newRow("section header not closed, after the entries")
            << QByteArray("[view]\nzoomPercent=150\nfullScreen=true\n[other\n");
    }

    void aFileQtFlagsAsBrokenGivesTheDefault() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath("view.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const QSettings settings(file.fileName(), QSettings::IniFormat);
        // What the file is about: Qt calls it broken, yet hands out the values it read.
        QCOMPARE(settings.status(), QSettings::FormatError);
        QCOMPARE(settings.value(QStringLiteral("view/zoomPercent")).toInt(), 150);
        QCOMPARE(settings.value(QStringLiteral("view/fullScreen")).toBool(), true);
        // A view read from a broken file is not trusted, not even in part.
        const viewsettings::ViewState state = viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 100);
        QCOMPARE(state.fullScreen, false);
    }

    void aFolderInPlaceOfTheFileGivesTheDefault() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("view.conf")));
        const QSettings settings(dir.filePath("view.conf"), QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::AccessError);
        const viewsettings::ViewState state = viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 100);
        QCOMPARE(state.fullScreen, false);
    }

    void savedStateLoadsBack() {
        QTemporaryDir dir;
        {
            QSettings settings(dir.filePath("view.conf"), QSettings::IniFormat);
            viewsettings::save(settings, {175, true});
        }
        const QSettings settings(dir.filePath("view.conf"), QSettings::IniFormat);
        const viewsettings::ViewState state = viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 175);
        QCOMPARE(state.fullScreen, true);
    }

    void theWindowComesBackInTheViewItWasLeftIn() {
        // The user's settings location is the test one here.
        QVERIFY(QSettings().fileName().contains(QStringLiteral(".qttest")));
        {
            TForm1 form;
            viewsettings::showRemembered(form);
            QCOMPARE(form.zoomPercent(), 100);
            QVERIFY(!form.isPresenting());
            form.setZoomPercent(150);
            form.setPresenting(true);
        }
        TForm1 form;
        viewsettings::showRemembered(form);
        QCOMPARE(form.zoomPercent(), 150);
        QVERIFY(form.isPresenting());
        // Full screen is presentation mode.
        QVERIFY(form.isPresentation());
        QVERIFY(form.chartStyle() != diagram::ChartStyle{});
        QTRY_VERIFY(form.isFullScreen());
        form.setPresenting(false);
        QCOMPARE(viewsettings::load(QSettings()).fullScreen, false);
        QCOMPARE(viewsettings::load(QSettings()).zoomPercent, 150);
    }
};

QTEST_MAIN(ViewSettingsTest)
#include "tst_viewsettings.moc"
