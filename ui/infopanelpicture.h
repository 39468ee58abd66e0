// The picture of the info panel: decoded when the panel is first shown, and shown at the size
// and pixel ratio its label has at the current scale.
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
    /// Shows the picture at the label's size and pixel ratio now, once it has been loaded.
    void followScale();

private:
    QLabel* m_image;
    QSize m_layoutSize;
    QImage m_picture;
};
