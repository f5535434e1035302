#pragma once
// The main tool window: document summary, frame and zoom selectors, the four tools and the pen,
// the options, and the menus. Closing it ends the program.

#include <cstdint>
#include <optional>
#include <string>

#include <QMainWindow>

#include "platform/qt/dialogs.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QWidget;

namespace zra {

class Editor;
class PaintBox;
class SpeedButton;

class TForm1 : public QMainWindow {
public:
    explicit TForm1(Editor& editor);
    ~TForm1() override;

    void FormCreate();
    void UpdateDocumentInfo();
    void UpdatePenLabel();
    void ComboBox1Click();
    void ComboBox2Click();
    void SpeedButton5Click();
    void SpeedButton8Click();
    void PaintBox3DblClick();
    void PageControl1Change();
    void CheckBox1Click();
    void HideSeqPanel1Click();
    void SpeedButton10Click();
    // The timer buttons: the playback interval from Edit2, and start or stop.
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The File and Extra menus (fUnit1_file.cpp).
    void File1Click();
    void Open1Click();
    void SaveZRA1Click();
    void NewZRA1Click();
    void ImportFramefromBMP1Click();
    void ExtractFrameasBMP1Click();
    void ImportAllFrames1Click();
    void ExtractAllFrames1Click();
    void Extra1Click();
    void ViewExtraInfo1Click();
    void SetExtraInfo1Click();
    // The Special menu: the sequence rectangles (fUnit1_sequences.cpp).
    void Special1Click();
    void LoadAnimeRect1Click();
    void ClearAnimeRect1Click();
    void SaveAnimeRect1Click();
    // The zoom selector and the timer buttons, enabled once a document exists.
    void EnableDocumentControls();

    // The dialogs' settings, set before each use.
    FileDialogRequest OpenDialog1;
    FileDialogRequest SaveDialog1;

    QWidget* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLabel* Label3;
    QTabWidget* PageControl1;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    SpeedButton* SpeedButton5;
    SpeedButton* SpeedButton6;
    SpeedButton* SpeedButton7;
    SpeedButton* SpeedButton9;
    SpeedButton* SpeedButton8;
    PaintBox* PaintBox3;
    QLabel* Label5;
    QCheckBox* CheckBox1;
    SpeedButton* SpeedButton10;
    QLineEdit* Edit1;
    SpeedButton* SpeedButton2;
    SpeedButton* SpeedButton1;
    QLineEdit* Edit2;
    QButtonGroup* ToolGroup;

    QMenu* File1;
    QAction* Open1;
    QAction* SaveZRA1;
    QAction* NewZRA1;
    QAction* ImportFramefromBMP1;
    QAction* ExtractFrameasBMP1;
    QAction* ImportAllFrames1;
    QAction* ExtractAllFrames1;
    QMenu* Special1;
    QAction* LoadAnimeRect1;
    QAction* ClearAnimeRect1;
    QAction* SaveAnimeRect1;
    QAction* HideSeqPanel1;
    QMenu* Extra1;
    QAction* ViewExtraInfo1;
    QAction* SetExtraInfo1;

private:
    void BuildInfoBox();
    void BuildPages();
    void BuildMenus();
    // Prepares the shared open dialog (filter, empty name, title) and runs it.
    std::optional<std::string> AskOpen(std::int32_t filterIndex, const char* title);

    Editor& editor_;
};

}  // namespace zra
