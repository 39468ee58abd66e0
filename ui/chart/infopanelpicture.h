// The picture of the info panel: decoded when the panel is first shown and shown pixel for pixel
// in German at 100 % on a screen of ratio 1; at every other size or ratio (a zoom, presentation
// mode) and in English the statement is drawn afresh at the label's physical resolution, in the
// language of the moment.
#pragma once

#include <QImage>
#include <QSize>

class QLabel;

namespace ui::chart {

class InfoPanelPicture {
public:
    /// image shows the picture; layoutSize is its size at 100 %.
    InfoPanelPicture(QLabel* image, QSize layoutSize);

    /// Decodes the picture the first time; the label shows it from then on.
    void load();
    /// Shows the statement at the label's size and pixel ratio and in the language now, once it
    /// has been loaded.
    void followScale();

private:
    QLabel* m_image;
    QSize m_layoutSize;
    QImage m_picture;
    /// Whether m_picture is the decoded picture, not the statement painted in its place.
    bool m_decoded = false;
};

} // namespace ui::chart
