// The yardstick of the start-up benchmark: the least a Qt Widgets program does to put a window
// on the screen. It creates the application and one empty widget, shows it maximised like the
// program's window, and ends at the widget's first paint. startup.sh times it against
// Brauntrunk up to its first composed chart.
//
//   bench_barewindow           the bare window
//   bench_barewindow --label   the same with one label in the program's text font (bold
//                              13-pixel Liberation Sans): what drawing any text at all costs
//   bench_barewindow --label --rasters
//                              and two 840 × 440 rasters, the second a copy of the first, as
//                              the program holds them at its first chart (the background and the
//                              raster the chart is composed on): the least a window with text
//                              and this chart can cost
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        if (!m_painted) {
            m_painted = true;
            std::puts("bare window: painted");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    if (QCoreApplication::arguments().contains(QStringLiteral("--label"))) {
        auto* label = new QLabel(QStringLiteral("Brauntrunk"), &window);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(13);
        font.setBold(true);
        label->setFont(font);
    }
    QImage background;
    QImage raster;
    if (QCoreApplication::arguments().contains(QStringLiteral("--rasters"))) {
        background = QImage(840, 440, QImage::Format_RGB32);
        background.fill(Qt::white);
        raster = background.copy();
    }
    window.showMaximized();
    return QApplication::exec();
}
