#pragma once
// The controls the sequence panel's sections are built from: picture boxes that can be dragged
// from and dropped on, a pair of scroll arrows, section headers, the action list, and builders
// for group boxes, point boxes and buttons.

#include <cstdint>
#include <functional>

#include <QLabel>
#include <QTableWidget>

#include "image/bitmap24.h"
#include "qt/widgets.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace zra {

inline constexpr int kSectionHeaderHeight = 25;
inline constexpr int kThumbnailRowHeight = 99;

// A picture box of the panel with its own bitmap. Thumbnails can start a drag of their
// sequence; angle boxes take a drop. A drag carries the box's place in its row.
class PanelPicture : public PaintBox {
public:
    PanelPicture(QWidget* parent, int place, int width, int height);

    const int place;
    Bitmap24 picture;
    bool draggable = false;
    std::function<void()> onClick;
    std::function<void()> onStartDrag;
    std::function<bool()> onDragOver;
    std::function<void(PanelPicture& source)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};

// A horizontal pair of arrows that scroll a row of three boxes. Position mirrors the row where
// the panel moves it to a given place; the rows count their scrolling in their own state.
class ScrollArrows : public QWidget {
public:
    explicit ScrollArrows(QWidget* parent);

    int position = 0;
    std::function<void(bool right)> onClick;
    QToolButton* leftButton;
    QToolButton* rightButton;
};

// Moves the first of three boxes showing `count` items one place right or left. Returns false,
// leaving it, when the row cannot move that way.
bool StepScroll(std::int32_t& scroll, std::int32_t count, bool right);

// A raised header that opens or closes its section (numbered from 1) when clicked.
class SectionHeader : public QLabel {
public:
    SectionHeader(QWidget* parent, int section, const QString& caption);

    const int section;
    std::function<void()> onClick;
    bool Lowered() const { return frameShadow() == QFrame::Sunken; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// One collapsible section of the panel: its header and its body. The last one may fill the
// rest of the panel instead of taking its open height.
struct CollapsibleSection {
    SectionHeader* header;
    QFrame* body;
    int openHeight;
    bool fillsRest;
    bool open = false;
};

// The action list; a mouse press goes to the callback after the list has selected its row.
class ActionListView : public QTableWidget {
public:
    explicit ActionListView(QWidget* parent);
    std::function<void(Qt::MouseButton, int x, int y)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Controls the sections build alike: a group box; a 140 x 50 box of two edits for one point
// (x, y), stored to edits[0] and edits[1]; a push button.
QGroupBox* GroupBoxAt(QWidget* parent, const QString& caption, int x, int y, int w, int h);
QGroupBox* PointPairBox(QWidget* parent, const QString& caption, int x, int y, QLineEdit** edits);
SpeedButton* PanelButton(QWidget* parent, const QString& caption, const QRect& geometry);

}  // namespace zra
