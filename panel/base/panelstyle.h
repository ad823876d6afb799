#pragma once

#include <QProxyStyle>

// The program's look: Fusion, with a push button's text a whole button margin off
// either end (Fusion sizes a button to its text with half a margin a side, which a
// larger font fills up to the frame), and a combo box with nothing chosen showing
// its placeholder, which Fusion under a style sheet leaves unpainted.
class PanelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    PanelStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
