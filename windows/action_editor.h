#pragma once
// The action section of the sequence panel: the list of actions with names edited in place,
// Add, All angles (the angles played side by side), the four angle boxes of the selected action
// filled by dropping thumbnails, and the list's menu with Move Up and Move Down and the files of weapon and shield points
// (action_editor_files.cpp).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <Qt>

class QAction;
class QFrame;
class QGroupBox;
class QMenu;
class QTableWidgetItem;

namespace zra {

class ActionListView;
class PanelHost;
class PanelPicture;
class SequencePanel;
class SpeedButton;

// What a point-file command of the list's menu reads or writes; each item carries it as data.
enum PointFiles : int { kWeaponFile = 0, kShieldFile = 1, kAllWeaponFiles = 2, kAllShieldFiles = 3 };

class ActionEditor {
public:
    ActionEditor(PanelHost& host, SequencePanel& panel, QFrame* body);
    ActionEditor(const ActionEditor&) = delete;
    ActionEditor& operator=(const ActionEditor&) = delete;

    // The angle boxes of action a; any a outside the table shows four empty boxes.
    void ShowAngles(std::int32_t a);
    void Clear();
    // The list rebuilt from the action names, after a rectangle file brought its own actions.
    void ShowList();
    // Adds an action; with all 10 rows in use it says so and adds nothing.
    void AddAction();
    // A press on the list: its selected row becomes the selected action; the right button
    // opens the menu.
    void ListPressed(Qt::MouseButton button, int x, int y);
    // Moves the selected action one row up (step -1) or down (step 1).
    void MoveSelected(int step);
    // Whether a thumbnail may be dropped: an action is selected and the dragged sequence is in use.
    bool DropAllowed() const;
    // The angle box is drawn afresh from the dropped sequence, so it shows the same picture as
    // ShowAngles will, whatever the sizes of the two boxes.
    void DropOnAngle(int angle, PanelPicture& source);
    // An angle box was clicked: its sequence goes to the frame strip and the preview.
    void PreviewAngle(int angle);
    // Selects action a in the list and shows its angles; nothing for a row the list lacks.
    void SelectAction(std::int32_t a);
    // The point files of the menu, through the main window's dialogs; `files` is a PointFiles.
    void LoadPoints(int files);
    void SavePoints(int files);

    struct Controls {
        QFrame* body;
        ActionListView* list;
        QMenu* menu;
        std::array<QAction*, 4> loadActions;  // in PointFiles order
        std::array<QAction*, 4> saveActions;
        QAction* moveUpAction;
        QAction* moveDownAction;
        SpeedButton* addButton;
        SpeedButton* allAnglesButton;  // opens the window that plays the four angles together
        std::array<QGroupBox*, 4> angleBoxes;
        std::array<PanelPicture*, 4> anglePictures;
    };
    const Controls& Ui() const { return ui_; }

private:
    void BuildPointFileMenu();
    void DrawAngleBox(int k, std::int32_t n);
    void NameEdited(QTableWidgetItem* item);
    // The window playing all angles follows a change of the action or its angles.
    // The caption of the action selected in the list, empty when none is.
    std::string SelectedActionCaption() const;
    // Load (save false) or save the points of `files` through the shared file dialogs.
    void PointFileCommand(int files, bool save);
    // The files of the "All" commands, one per action in list order, all checked before any is used.
    std::vector<std::string> AllPointFiles(const std::string& chosen) const;

    PanelHost& host_;
    SequencePanel& panel_;
    Controls ui_{};
};

}  // namespace zra
