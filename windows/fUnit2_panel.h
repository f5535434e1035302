#pragma once
// The sequence panel on the right of the view window: the thumbnail row, and below it the
// collapsible sections (rectangle editor, action list with its four angle boxes, frame strip),
// at most one of them open. TForm2 owns it; it works on the editor's shared sequence data.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QFrame>
#include <QLabel>
#include <QTableWidget>

#include "platform/qt/widgets.h"
#include "sequence/attachments.h"
#include "sequence/thumbnails.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QAction;
class QToolButton;

namespace zra {

class Editor;
class TForm2;

// A picture box of the panel with its own bitmap. Thumbnails can start a drag of their
// sequence; angle boxes take a drop.
class PanelImage : public PaintBox {
public:
    PanelImage(QWidget* parent, int tag, int width, int height);

    const int tag;
    Bitmap24 picture;
    bool draggable = false;
    std::function<void()> onClick;
    std::function<void()> onStartDrag;
    std::function<bool()> onDragOver;
    std::function<void(PanelImage& source)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};

// A horizontal pair of arrows. Position is kept for the designed behaviour only: the handlers
// count in their own state.
class UpDown : public QWidget {
public:
    UpDown(QWidget* parent, int tag);

    const int tag;
    int Position = 0;
    std::function<void(bool right)> onClick;
    QToolButton* Left;
    QToolButton* Right;
};

// A raised header that opens or closes its section when clicked.
class HeaderPanel : public QLabel {
public:
    HeaderPanel(QWidget* parent, int tag, const QString& caption);

    const int tag;
    std::function<void()> onClick;
    bool Lowered() const { return frameShadow() == QFrame::Sunken; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The action list; a mouse press goes to the callback after the list has selected its row.
class ActionListView : public QTableWidget {
public:
    explicit ActionListView(QWidget* parent);
    std::function<void(Qt::MouseButton, int x, int y)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Controls the panel's files build alike: a group box; a 140 x 50 box of two edits for one
// point (x, y), stored to edits[0] and edits[1]; a push button.
QGroupBox* Group(QWidget* parent, const QString& caption, int x, int y, int w, int h);
QGroupBox* PointPairBox(QWidget* parent, const QString& caption, int x, int y, QLineEdit** edits);
SpeedButton* PanelButton(QWidget* parent, const QString& caption, const QRect& geometry);

inline constexpr int kSectionHeaderHeight = 25;
inline constexpr int kThumbnailRowHeight = 99;

class TSequencePanel {
public:
    TSequencePanel(Editor& editor, TForm2& form, QWidget* parent);
    TSequencePanel(const TSequencePanel&) = delete;
    TSequencePanel& operator=(const TSequencePanel&) = delete;

    // One collapsible section: its header (tag = place in Sections + 1) and its panel. The last
    // one may fill the rest of the panel instead of taking its open height.
    struct Section {
        HeaderPanel* header;
        QFrame* panel;
        int openHeight;
        bool fillsRest;
        bool open = false;
    };

    std::int32_t SelectedSequence = -1;
    std::int32_t SelectedAction = -1;
    std::int32_t SelectedFrame = -1;
    std::int32_t SequenceScroll = 0;
    std::int32_t FrameScroll = 0;
    std::vector<Section> Sections;
    SequenceFrameSet SequenceFrames;

    // Places the thumbnail row and the sections in the panel's present size.
    void PlaceSections();

    void ResetSequencePanel();
    void ShowSequenceThumbnails();
    // Modify mode for a sequence in use, Add mode for any other n.
    void ShowSequenceEditor(std::int32_t n);
    // Cuts out the twelve frames of a sequence in use into SequenceFrames; any other n clears
    // the frame strip.
    void ShowSequenceFrames(std::int32_t n);
    void ShowFrameStrip(std::int32_t n);
    // After a colour change while the preview is shown: the frames cut out again and the
    // composite redrawn in the new colours, the edits left as they are.
    void RefreshPreview();
    void ShowActionAngles(std::int32_t a);
    void ClearActionList();
    // The list rebuilt from the action names, after a rectangle file brought its own actions.
    void ShowActionList();
    bool SectionOpen(int tag) const;

    void UpDown1Click(int tag, bool right);
    void Panel7Click(int tag);
    void Image1Click(int tag);
    void Image1StartDrag(int tag);
    bool Image4DragOver() const;
    // The angle box is drawn afresh from the dropped sequence, so it shows the same picture as
    // ShowActionAngles will, whatever the sizes of the two boxes.
    void Image4DragDrop(int targetTag, PanelImage& source);
    void Image4Click(int tag);
    void SpeedButton1Click();
    // Adds an action; with all 10 rows in use it says so and adds nothing.
    void SpeedButton2Click();
    void ListView1MouseDown(Qt::MouseButton button, int x, int y);
    void MoveUp1Click(int tag);

    // The weapon and shield section (fUnit2_attachments.cpp). Only a sequence in use
    // (0 .. SequenceCount - 1) has placements to show or store; any other selection counts as none.
    bool SequenceInUse(std::int32_t n) const { return InUse(n) != nullptr; }
    // Sequence n when it is in use, else null.
    SequenceRect* InUse(std::int32_t n) const;
    void Image8Click(int tag);
    void UpdateAttachmentPanel(std::int32_t seq, std::int32_t frame);
    void ShowAttachmentFields(std::int32_t seq, std::int32_t frame, AttachmentKind kind);
    // The user ticked or unticked "weapon". The edits show the points of the kind chosen, or stay
    // empty when the sequence has none of that kind, and the box keeps the user's choice, so the
    // points of a kind the sequence does not have yet can be typed in and stored with OK.
    void CheckBox3Click();
    void SpeedButton3Click();
    // The file commands of the action list's menu; tag 0 weapon, 1 shield, 2 all weapons,
    // 3 all shields.
    void LoadWeapon1Click(int tag);
    void SaveWeapon1Click(int tag);
    void CheckBox5Click();

    QFrame* Panel3;
    std::array<QGroupBox*, 3> GroupBox6to8;  // GroupBox6, GroupBox7, GroupBox8
    PanelImage* Image1;
    PanelImage* Image2;
    PanelImage* Image3;
    UpDown* UpDown1;

    QFrame* Panel8;
    HeaderPanel* Panel9;
    QMenu* PopupMenu2;
    QAction* SaveSeqDat1;
    QLabel* Panel16;
    QGroupBox* GroupBox11;
    QGroupBox* GroupBox12;
    QGroupBox* GroupBox13;
    std::array<QLineEdit*, 6> Edits;  // Edit1 .. Edit6
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox4;
    SpeedButton* SpeedButton1;

    QFrame* Panel5;
    HeaderPanel* Panel7;
    ActionListView* ListView1;
    QMenu* PopupMenu1;
    QAction* MoveUp1;
    QAction* MoveDown1;
    SpeedButton* SpeedButton2;
    std::array<QGroupBox*, 4> AngleGroups;  // GroupBox2 .. GroupBox5
    std::array<PanelImage*, 4> AngleImages;  // Image4 .. Image7

    // The file commands of PopupMenu1; each item's data holds its tag.
    QAction* LoadWeapon1;
    QAction* LoadShield1;
    QAction* LoadAllWeapon1;
    QAction* LoadAllShield1;
    QAction* SaveWeapon1;
    QAction* SaveShield1;
    QAction* SaveAllWeapon1;
    QAction* SaveAllShield1;

    QFrame* Panel10;
    HeaderPanel* Panel11;
    std::array<QGroupBox*, 3> FrameGroups;  // GroupBox1, GroupBox9, GroupBox10
    std::array<PanelImage*, 3> FrameImages;  // Image8 .. Image10
    UpDown* UpDown2;
    QLabel* Panel21;
    std::array<QGroupBox*, 4> PointGroups;  // a1, a2, b1, b2
    std::array<QLineEdit*, 8> PointEdits;   // Edit7 .. Edit14
    QCheckBox* CheckBox2;                   // "draw item first"
    QCheckBox* CheckBox3;                   // "weapon"
    SpeedButton* SpeedButton3;              // "OK"
    QCheckBox* CheckBox5;                   // "Extend weapon"
    QLineEdit* Edit15;

private:
    void BuildThumbnailRow(QWidget* parent);
    void BuildRectangleSection(QWidget* parent);
    void BuildActionSection(QWidget* parent);
    void BuildFrameSection(QWidget* parent);
    void BuildAttachmentFields();
    // Cuts out sequence n into SequenceFrames when it is in use and, while the preview is shown,
    // composes SelectedFrame again. Returns n, or -1 when nothing was cut out.
    std::int32_t CutOutFrames(std::int32_t n);
    void BuildAttachmentMenu();
    // The caption of the action selected in the list, empty when none is.
    std::string SelectedActionCaption() const;
    // Load (save false) or save the points of the kind of tag through the shared file dialogs.
    void AttachmentFileCommand(int tag, bool save);
    // The files of the "All" commands, one per action in list order, all checked before any is used.
    std::vector<std::string> AllAttachmentFiles(const std::string& chosen) const;
    Section& AddSection(QWidget* parent, int openHeight, bool fillsRest, const QString& caption);
    void SetSectionState(Section& section);
    void DrawBox(PanelImage& image, QGroupBox& group, std::int32_t n, const QString& caption);
    void DrawAngleBox(int k, std::int32_t n);
    void ActionNameEdited(QTableWidgetItem* item);

    Editor& editor_;
    TForm2& form_;
    QWidget* parent_;
    std::array<PanelImage*, 3> thumbnails_;
};

}  // namespace zra
