// The picture of the info panel: decoded when the panel is first shown and shown pixel for pixel
// at 100 % on a screen of ratio 1; at every other size or ratio (a zoom, presentation mode) the
// statement is drawn afresh at the label's physical resolution.
#pragma once

#include <QImage>
#include <QSize>

class QLabel;

class InfoPanelPicture {
public:
    /// image shows the picture; layoutSize is its size at 100 %.
    InfoPanelPicture(QLabel* image, QSize layoutSize);

    /// Decodes the picture the first time; the label shows it from then on.
    void load();
    /// Shows the statement at the label's size and pixel ratio now, once it has been loaded.
    void followScale();

private:
    QLabel* m_image;
    QSize m_layoutSize;
    QImage m_picture;
};
