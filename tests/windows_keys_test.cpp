// The keyboard and the mouse wheel in the main window and the view, scroll steps, what is kept
// between runs, and read-outs that follow the picture.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QCheckBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "windows/angles_window.h"
#include "windows/picture_commands.h"
#include "qt/widgets.h"

namespace zra {
namespace {

// Every keyboard test starts from an opened sample of 5 frames, 400 x 300, with no errors.
class Keys : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Open(Sample(5, 400, 300));
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    // A key typed with widget focused in its window, the active one.
    void TypeInto(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Routing of a key depends on the focused widget in the active window, so the window is
        // shown and activated and the focus is asserted before QTest sends the press and release.
        QWidget& window = *widget.window();
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        widget.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &widget);
        QTest::keyClick(&widget, static_cast<Qt::Key>(key), modifiers);
    }
    // The point is given in paint box coordinates and mapped into the view, and the event is sent
    // to the view window; 120 on the vertical angle delta is one notch.
    void Wheel(int delta, Qt::KeyboardModifiers modifiers, QPoint at = {50, 50}) {
        PaintBox& box = *viewUi().zoomedView;
        const QPoint inView = box.mapTo(&view(), at);
        QWheelEvent event(QPointF(inView), QPointF(view().mapToGlobal(inView)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
    }
    const ViewState& View() { return state().view; }
};

// With 5 frames, PageDown and Period step forward, PageUp and Comma step back, and Home and End go
// to frames 0 and 4. Stepping wraps: PageDown on 4 gives 0, PageUp on 0 gives 4, and Comma on 0
// gives 4. The session's current frame follows the chosen one in both windows.
TEST_F(Keys, FrameKeysStepAndWrapInBothWindows) {
    struct Step {
        int key;
        int frame;
    };
    for (QWidget* window : {static_cast<QWidget*>(&mainWindow()), static_cast<QWidget*>(&view())}) {
        SCOPED_TRACE(window == &view() ? "view" : "main window");
        mainWindow().ChooseFrame(0);
        for (const Step& s : {Step{Qt::Key_PageDown, 1}, Step{Qt::Key_Period, 2}, Step{Qt::Key_End, 4},
                              Step{Qt::Key_PageDown, 0}, Step{Qt::Key_PageUp, 4}, Step{Qt::Key_Comma, 3},
                              Step{Qt::Key_Home, 0}, Step{Qt::Key_Comma, 4}}) {
            Type(*window, s.key);
            EXPECT_EQ(mainWindow().ChosenFrame(), s.frame) << QKeySequence(s.key).toString().toStdString();
            EXPECT_EQ(state().session.CurrentFrame(), s.frame);
        }
    }
}

// B, I, V and Z choose the pen, eyedropper, cursor and zoom tools, and Space toggles playback from
// either window. The last B goes into the gamma box as text, so the zoom tool stays down.
TEST_F(Keys, ToolAndPlaybackKeys) {
    struct Case {
        int key;
        SpeedButton* tool;
    };
    for (const Case& c : {Case{Qt::Key_B, mainUi().penTool}, Case{Qt::Key_I, mainUi().eyedropperTool},
                          Case{Qt::Key_V, mainUi().cursorTool}, Case{Qt::Key_Z, mainUi().zoomTool}}) {
        Type(view(), c.key);
        EXPECT_TRUE(c.tool->Down());
    }
    Type(view(), Qt::Key_Space);
    EXPECT_TRUE(view().PlaybackOn());
    Type(mainWindow(), Qt::Key_Space);
    EXPECT_FALSE(view().PlaybackOn());
    // Letters typed into a box stay text.
    mainUi().pages->setCurrentWidget(mainUi().optionsPage);
    mainUi().gammaEdit->clear();
    Type(*mainUi().gammaEdit, Qt::Key_B);
    EXPECT_TRUE(mainUi().zoomTool->Down());
    EXPECT_EQ(mainUi().gammaEdit->text(), "b");
}

// Each focus target must pass the frame, zoom, tool and playback keys on without using them
// itself. The action list keeps row 0 through PageDown and End, and the check box keeps its state
// through two presses of Space.
TEST_F(Keys, FrameZoomToolAndPlaybackKeysWorkWhateverControlHasTheFocus) {
    ShowOneSequence();
    actions().AddAction();
    actions().AddAction();
    QTableWidget& actionList = *actions().Ui().list;
    actionList.selectRow(0);
    table().show();
    const bool gridWanted = mainUi().gridCheck->isChecked();
    struct Target {
        const char* name;
        QWidget* widget;
    };
    for (const Target& t : {Target{"the panel's action list", &actionList}, Target{"the colour table", &table()},
                            Target{"the frame selector", mainUi().frameSelector},
                            Target{"the grid check box", mainUi().gridCheck}}) {
        SCOPED_TRACE(t.name);
        mainWindow().ChooseFrame(0);
        // Resets the zoom each round, so + and - are checked as steps from 1 to 2 and back.
        view().ZoomKeepingCentre(1);
        TypeInto(*t.widget, Qt::Key_PageDown);
        EXPECT_EQ(mainWindow().ChosenFrame(), 1);
        TypeInto(*t.widget, Qt::Key_End);
        EXPECT_EQ(mainWindow().ChosenFrame(), 4);
        TypeInto(*t.widget, Qt::Key_Plus);
        EXPECT_EQ(View().zoomFactor, 2);
        TypeInto(*t.widget, Qt::Key_Minus);
        EXPECT_EQ(View().zoomFactor, 1);
        TypeInto(*t.widget, Qt::Key_B);
        EXPECT_TRUE(mainUi().penTool->Down());
        TypeInto(*t.widget, Qt::Key_V);
        EXPECT_TRUE(mainUi().cursorTool->Down());
        TypeInto(*t.widget, Qt::Key_Space);
        EXPECT_TRUE(view().PlaybackOn());
        TypeInto(*t.widget, Qt::Key_Space);
        EXPECT_FALSE(view().PlaybackOn());
        EXPECT_EQ(actionList.currentRow(), 0);  // the list stayed where it was
        EXPECT_EQ(mainUi().gridCheck->isChecked(), gridWanted);
    }

    // Text boxes keep their editing keys.
    mainUi().pages->setCurrentWidget(mainUi().optionsPage);
    QLineEdit& gamma = *mainUi().gammaEdit;
    gamma.clear();
    mainWindow().ChooseFrame(0);
    // Traced in the box: "+", "-" and "5" give "+-5", Left moves the cursor to 2, Home moves it to
    // 0, and Space inserts there, giving " +-5" with the cursor at 1.
    for (const int key : {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_5, Qt::Key_Left, Qt::Key_Home, Qt::Key_Space}) {
        TypeInto(gamma, key);
    }
    EXPECT_EQ(gamma.text(), " +-5");
    EXPECT_EQ(gamma.cursorPosition(), 1);
    EXPECT_EQ(View().zoomFactor, 1);
    EXPECT_EQ(mainWindow().ChosenFrame(), 0);
    EXPECT_FALSE(view().PlaybackOn());
}

TEST_F(Keys, OpenZoomPaintUndoSaveWithKeysAndWheel) {
    // Zoom with + about the centre, the wheel about the pointer, Ctrl+0 back to 1:1.
    Type(view(), Qt::Key_Plus);
    EXPECT_EQ(View().zoomFactor, 2);
    // The column at the view's centre before zooming; + and = must keep it within one column.
    const int centreX = View().scrollX + View().visibleCols / 2;
    Type(view(), Qt::Key_Equal);
    EXPECT_EQ(View().zoomFactor, 3);
    EXPECT_NEAR(View().scrollX + View().visibleCols / 2, centreX, 1);
    Type(view(), Qt::Key_Minus);
    EXPECT_EQ(View().zoomFactor, 2);
    Wheel(120, Qt::ControlModifier, {30, 40});
    EXPECT_EQ(View().zoomFactor, 3);
    Type(view(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(View().zoomFactor, 1);

    // Paint with the pen, undo and redo with the keys, save with Ctrl+S.
    Type(view(), Qt::Key_B);
    // The byte at row 10, column 10 of the first 400-wide frame. The test expects the pen click at
    // (10, 10) at 1:1 zoom to paint it. The pen colour is chosen to differ from it, so the change
    // can be seen.
    const std::uint8_t before = state().document.frames.bytes[10 * 400 + 10];
    state().session.SetPen(before == 99 ? 98 : 99);
    view().PointerPressed(Qt::LeftButton, 10, 10);
    view().PointerReleased(Qt::LeftButton, 10, 10);
    EXPECT_EQ(state().document.frames.bytes[10 * 400 + 10], state().session.Pen());
    Type(view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().document.frames.bytes[10 * 400 + 10], before);
    Type(mainWindow(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state().document.frames.bytes[10 * 400 + 10], state().session.Pen());
    // With nothing left to redo, this must not disturb the painted byte before the save.
    Type(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
    Type(view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(state().DocumentChanged());
    // Ctrl+S saved without a file dialog, because the only request was the one for opening the
    // document.
    EXPECT_EQ(dialogs_.fileRequests.size(), 1u);  // only the open
}

TEST_F(Keys, CtrlWheelAndPlusMinusOverTheViewKeepThePixelUnderThePointer) {
    Open(Sample(1, 1200, 900, "big.zra"));
    view().ZoomKeepingCentre(8);
    view().ScrollTo(500, 400);
    PaintBox& box = *viewUi().zoomedView;
    const QPoint at(265, 363);
    // The picture pixel under the paint box point, as the read-out names it.
    const auto pixelAt = [&] {
        // Divides the paint box point by the zoom and adds the scroll; at zoom 8 with the scroll
        // at (500, 400), (265, 363) gives (533, 445).
        return QPoint(at.x() / View().zoomFactor + View().scrollX, at.y() / View().zoomFactor + View().scrollY);
    };
    const QPoint held = pixelAt();
    const QPoint origin(View().scrollX, View().scrollY);

    Wheel(120, Qt::ControlModifier, at);
    EXPECT_EQ(View().zoomFactor, 9);
    EXPECT_EQ(pixelAt(), held);
    EXPECT_EQ(viewUi().horizontalBar->value(), View().scrollX);
    Wheel(-120, Qt::ControlModifier, at);
    EXPECT_EQ(View().zoomFactor, 8);
    // Zooming one notch in and one out about the same point returns exactly to the old scroll, not
    // just near it.
    EXPECT_EQ(QPoint(View().scrollX, View().scrollY), origin);

    // The keys zoom about the pointer while it is over the view.
    box.onMouseMove(Qt::NoButton, at.x(), at.y());
    // The zoom goes 8, 9, 10, 9, 8 and then 7, and the same picture pixel stays under the pointer
    // after each key.
    for (const int key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Minus}) {
        Type(view(), key);
        EXPECT_EQ(pixelAt(), held) << View().zoomFactor;
    }
    EXPECT_EQ(View().zoomFactor, 7);
    Type(view(), Qt::Key_Plus);
    EXPECT_EQ(QPoint(View().scrollX, View().scrollY), origin);
    EXPECT_TRUE(mainUi().readout->text().startsWith(QString("X: %1, Y: %2").arg(held.x()).arg(held.y())));

    // Once it has left, about the view's centre.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    const int centreX = View().scrollX + View().visibleCols / 2;
    Type(view(), Qt::Key_Plus);
    EXPECT_NEAR(View().scrollX + View().visibleCols / 2, centreX, 1);
    EXPECT_NE(pixelAt(), held);
}

TEST_F(Keys, WheelScrollsShiftWheelScrollsAcrossMiddleDragPans) {
    mainWindow().ChooseFrame(0);
    view().ZoomKeepingCentre(4);
    view().ScrollTo(0, 0);
    // One notch down scrolls by an eighth of the visible rows, at least one row; with Shift, two
    // notches scroll across by twice an eighth of the columns.
    Wheel(-120, Qt::NoModifier);
    EXPECT_EQ(View().scrollX, 0);
    EXPECT_EQ(View().scrollY, std::max(View().visibleRows / 8, 1));
    Wheel(-240, Qt::ShiftModifier);
    EXPECT_EQ(View().scrollX, 2 * std::max(View().visibleCols / 8, 1));
    // Ten notches up would pass the top, so the scroll is clamped at 0.
    Wheel(1200, Qt::NoModifier);
    EXPECT_EQ(View().scrollY, 0);  // kept inside the picture

    const int x = View().scrollX;
    const int y = View().scrollY;
    PaintBox& box = *viewUi().zoomedView;
    box.onMouseDown(Qt::MiddleButton, 100, 100);
    // Moving (-40, -80) screen pixels at zoom 4 is (-10, -20) picture pixels, and the picture
    // follows the mouse, so the scroll grows by (10, 20).
    box.onMouseMove(Qt::MiddleButton, 60, 20);  // the picture follows the mouse
    box.onMouseUp(Qt::MiddleButton, 60, 20);
    EXPECT_EQ(View().scrollX, x + 10);
    EXPECT_EQ(View().scrollY, y + 20);
    EXPECT_EQ(state().history.UndoSteps(), 0u);  // whatever the tool, nothing was painted
}

// A page on either bar is one view less one row or column, so a page step keeps one line of the
// old view in sight.
TEST_F(Keys, ScrollBarsPageByAViewLessOneAndTheSelectorKeepsTheCentre) {
    view().ZoomKeepingCentre(2);
    EXPECT_EQ(viewUi().horizontalBar->pageStep(), View().visibleCols - 1);
    EXPECT_EQ(viewUi().verticalBar->pageStep(), View().visibleRows - 1);
    view().ScrollTo(40, 30);
    const int cx = View().scrollX + View().visibleCols / 2;
    const int cy = View().scrollY + View().visibleRows / 2;
    // Entry 3 of the selector is zoom 4, as the next check expects, and the view's centre moves by
    // at most one pixel.
    mainUi().zoomSelector->setCurrentIndex(3);
    mainWindow().ApplySelectedZoom();
    EXPECT_EQ(View().zoomFactor, 4);
    EXPECT_NEAR(View().scrollX + View().visibleCols / 2, cx, 1);
    EXPECT_NEAR(View().scrollY + View().visibleRows / 2, cy, 1);
}

// In the preview the frame keys step through the sequence's frames, 0 to 11 and wrapping both
// ways. The frame strip scrolls so the selected frame lies in the three it shows. The main
// window's chosen frame stays 0, and Escape leaves the preview.
TEST_F(Keys, InThePreviewTheFrameKeysStepThroughTheSequence) {
    ShowOneSequence();
    thumbnails().Click(0);
    attachmentEditor().SelectStripFrame(0);
    struct Step {
        int key;
        int frame;
    };
    for (const Step& s : {Step{Qt::Key_PageDown, 1}, Step{Qt::Key_End, 11}, Step{Qt::Key_PageDown, 0},
                          Step{Qt::Key_PageUp, 11}, Step{Qt::Key_Home, 0}}) {
        Type(view(), s.key);
        EXPECT_EQ(panel().SelectedFrame(), s.frame);
        EXPECT_GE(s.frame, attachmentEditor().frameScroll);  // the strip shows it
        EXPECT_LE(s.frame, attachmentEditor().frameScroll + 2);
    }
    EXPECT_EQ(mainWindow().ChosenFrame(), 0);  // the sprite's frames stayed
    Type(view(), Qt::Key_Escape);
    EXPECT_FALSE(state().session.Preview().shown);
}

TEST_F(Keys, EveryMenuFitsAndListsItsKeys) {
    mainWindow().show();
    ProcessWaitingMessages();
    QMenuBar& bar = *mainWindow().menuBar();
    for (QAction* menu : bar.actions()) {
        // Every menu title ends inside the bar, and no overflow button is shown.
        EXPECT_TRUE(bar.actionGeometry(menu).right() < bar.width()) << menu->text().toStdString();
    }
    for (QToolButton* extension : bar.findChildren<QToolButton*>()) EXPECT_FALSE(extension->isVisible());
    for (QAction* action : mainWindow().SharedActions()) {
        // Each shared action has a shortcut and is added to the view too, so its keys work in
        // either window.
        EXPECT_FALSE(action->shortcuts().isEmpty()) << action->text().toStdString();
        EXPECT_TRUE(view().actions().contains(action)) << action->text().toStdString();
    }
}

// Alt and a letter reach every menu and, within it, every command: each has an underlined letter
// of its own there, so one press opens it rather than stepping between two.
TEST_F(Keys, EveryMenuAndCommandHasALetterOfItsOwn) {
    // Returns the letter after the first '&' that is not part of a literal "&&", skipping such
    // pairs two characters at a time. For "A&&B &C", the '&' at 1 is followed by '&', the search
    // goes on from 3, and the result is 'c'. Text with no such '&' gives a null QChar.
    const auto letter = [](const QAction* action) {
        const QString text = action->text();
        for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size(); at = text.indexOf('&', at + 2)) {
            if (text[at + 1] != '&') return text[at + 1].toLower();
        }
        return QChar();
    };
    // Submenus are appended while the list is walked, so every level is checked in turn. The loop
    // uses an index, and the entry is copied into the structured binding, so growing the vector
    // cannot leave where and actions dangling.
    std::vector<std::pair<std::string, const QList<QAction*>>> menus{{"menu bar", mainWindow().menuBar()->actions()}};
    for (std::size_t m = 0; m < menus.size(); ++m) {
        const auto [where, actions] = menus[m];
        // Letters only have to be unique within one menu, so each menu gets a fresh map; emplace
        // on a taken letter returns the earlier command.
        std::map<QChar, std::string> taken;
        for (const QAction* action : actions) {
            if (action->isSeparator()) continue;
            const std::string name = action->text().toStdString();
            const QChar key = letter(action);
            EXPECT_FALSE(key.isNull()) << name << " in " << where << " has no underlined letter";
            if (!key.isNull()) {
                const auto [other, fresh] = taken.emplace(key, name);
                EXPECT_TRUE(fresh) << name << " and " << other->second << " in " << where << " share "
                                   << QString(key).toStdString();
            }
            if (action->menu()) menus.emplace_back(name, action->menu()->actions());
        }
    }
}

TEST_F(Keys, TheShortcutsListShowsBothColumnsWhole) {
    mainWindow().show();
    bool checked = false;
    // ShowShortcuts runs a modal dialog, so the checks run from a zero-delay timer inside its
    // event loop and close it afterwards. The checked flag proves that they ran.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ProcessWaitingMessages();
        const auto* table = dialog->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        const QAbstractItemView& cells = *table;
        for (int column = 0; column < table->columnCount(); ++column) {
            EXPECT_GE(table->columnWidth(column), cells.sizeHintForColumn(column)) << column;
        }
        // The header must fit the viewport, so neither column has to be scrolled to.
        EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
        checked = true;
        dialog->close();
    });
    mainWindow().ShowShortcuts();
    EXPECT_TRUE(checked);
}

TEST_F(Keys, ReadoutsFollowTheChangesUnderThePointer) {
    view().PointerMoved(5, 5);
    EXPECT_TRUE(mainUi().readout->text().startsWith("X: 5, Y: 5"));
    // A click of the zoom tool: the pixel under the pointer is another one now.
    mainUi().zoomTool->click();
    // A zoom tool click changes what lies under the pointer, so the read-out must be worked out
    // again without a move.
    view().PointerReleased(Qt::LeftButton, 5, 5);
    EXPECT_FALSE(mainUi().readout->text().startsWith("X: 5, Y: 5"));
    // The status bar shows the read-out on one line, with its line breaks turned into spaces and
    // the ends trimmed.
    EXPECT_EQ(viewUi().statusBar->currentMessage(), mainUi().readout->text().replace("\n", " ").trimmed());
    // New clears what the old document showed.
    newFile().CreateDocument();
    EXPECT_TRUE(mainUi().readout->text().isEmpty());
    EXPECT_TRUE(viewUi().statusBar->currentMessage().isEmpty());
}

TEST_F(Keys, PlacesTheZoomAndTheFoldersAreKeptBetweenRuns) {
    view().move(123, 45);
    view().resize(700, 520);
    table().show();
    table().move(300, 200);
    editor_->anglesWindow->Open();
    editor_->anglesWindow->move(250, 150);
    mainUi().zoomSelector->setCurrentIndex(3);
    mainWindow().ApplySelectedZoom();
    mainWindow().SetLastFolder(FileKind::Frame, "/some/where");
    mainWindow().Picture().Ui().zeroClearCheck->click();
    // Destroying the editor ends the run and keeps its settings in settings_, which the next
    // editor reads.
    editor_.reset();  // the run ends

    editor_ = std::make_unique<Editor>(dialogs_, settings_);
    EXPECT_EQ(state().view.zoomFactor, 4);
    // The "0 clear" option, in the session and on its box, and through a new document too.
    EXPECT_TRUE(state().session.CurrentSelection().zeroClear);
    EXPECT_TRUE(mainWindow().Picture().Ui().zeroClearCheck->isChecked());
    EXPECT_EQ(mainWindow().LastFolder(FileKind::Frame), "/some/where");
    // The window places are checked after a document is open in the new run.
    Open(Path("walk.zra"));
    EXPECT_EQ(view().pos(), QPoint(123, 45));
    EXPECT_EQ(view().size(), QSize(700, 520));
    table().show();
    EXPECT_EQ(table().pos(), QPoint(300, 200));
    editor_->anglesWindow->Open();
    EXPECT_EQ(editor_->anglesWindow->pos(), QPoint(250, 150));
    EXPECT_TRUE(state().session.CurrentSelection().zeroClear);

    // The undo history's budget, in MiB, is a setting; nonsense leaves the default.
    for (const auto& [text, budget] : std::vector<std::pair<QByteArray, std::size_t>>{
             {"64", std::size_t{64} << 20}, {"0", kDefaultHistoryBudget}, {"lots", kDefaultHistoryBudget}}) {
        MemorySettings kept;
        kept.SetValue("history/budgetMiB", text);
        Editor other(dialogs_, kept);
        EXPECT_EQ(other.state.history.Budget(), budget) << text.toStdString();
    }

    // A run that keeps nothing.
    qputenv("ZRA_READER_NO_SETTINGS", "1");
    const std::unique_ptr<Settings> none = SettingsForThisRun();
    qunsetenv("ZRA_READER_NO_SETTINGS");
    none->SetValue("view/zoom", "4");
    EXPECT_FALSE(none->Value("view/zoom").has_value());
    // Nor do Qt's file dialogs, which keep their history in a settings file of their own.
    const QString dialogHistory = QSettings(QSettings::UserScope, "QtProject").fileName();
    EXPECT_FALSE(dialogHistory.startsWith(QDir::homePath() + "/.config")) << dialogHistory.toStdString();
    EXPECT_FALSE(dialogHistory.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)))
        << dialogHistory.toStdString();
}

TEST_F(Keys, TheIntervalTakesEffectWhenTheFieldIsLeftAndPausedIsSaid) {
    mainWindow().TogglePlayback();
    EXPECT_EQ(mainUi().playButton->text(), "Timer (stop)");
    // The text is marked as edited, as typing would mark it, before editingFinished is emitted as
    // leaving the field does.
    mainUi().intervalEdit->setText("0");
    mainUi().intervalEdit->setModified(true);
    emit mainUi().intervalEdit->editingFinished();
    // An interval of 0 while playing shows the timer as paused.
    EXPECT_EQ(viewUi().playbackTimer->Interval(), 0);
    EXPECT_EQ(mainUi().playButton->text(), "Timer (paused)");
    mainWindow().TogglePlayback();
    EXPECT_EQ(mainUi().playButton->text(), "Timer (go)");
}

// After a command button acted, Ctrl+Z takes back the step it made, not the text typed into the
// box before it, and the box shows what was stored.
TEST_F(Keys, AfterACommandButtonTheKeysGoBackToWhereTheUserWorks) {
    // Selects the whole text first, so the typed text replaces what the box held.
    const auto typeInto = [&](QLineEdit& box, const QString& text) {
        QWidget& window = *box.window();
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        box.setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), &box);
        box.selectAll();
        QTest::keyClicks(&box, text);
    };
    const auto typeToFocus = [&](int key, Qt::KeyboardModifiers modifiers) {
        // Sends the key wherever the application has the focus, or to the active window if nothing
        // has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    };

    // Gamma correction on the main window.
    const Palette palette = state().document.palette;
    mainUi().pages->setCurrentWidget(mainUi().optionsPage);
    typeInto(*mainUi().gammaEdit, "2");
    mainUi().gammaButton->click();
    ASSERT_NE(state().document.palette, palette);
    // The button moved the focus off the gamma box, so Ctrl+Z undoes the palette change, not the
    // box's own text edit, and the box keeps "2".
    EXPECT_NE(QApplication::focusWidget(), mainUi().gammaEdit);
    typeToFocus(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().document.palette, palette);
    EXPECT_EQ(mainUi().gammaEdit->text(), "2");

    // OK of the weapon points in the preview.
    SequenceSet& set = state().sequences;
    set.sequences[0] = {0, 20, 30, 10, 5, 50, 45};
    set.sequenceCount = 1;
    thumbnails().Show();
    panel().ToggleSection(kAttachmentSection);
    thumbnails().Click(0);
    attachmentEditor().ShowFrame(0);
    attachmentEditor().Ui().weaponCheck->click();
    // Every box holds 1, then the first gets "+7", which is stored as 7 and shown back as "7".
    for (std::size_t k = 0; k < 4; ++k) attachmentEditor().Ui().pointEdits[k]->setText("1");
    typeInto(*attachmentEditor().Ui().pointEdits[0], "+7");
    attachmentEditor().Ui().okButton->click();
    ASSERT_EQ(state().attachments.weapons[0][0].a1x, 7);
    EXPECT_EQ(attachmentEditor().Ui().pointEdits[0]->text(), "7");
    EXPECT_EQ(QApplication::focusWidget(), viewUi().zoomedView);
    typeToFocus(Qt::Key_Z, Qt::ControlModifier);
    // The record was empty before OK, so undoing OK's single step empties it again.
    EXPECT_EQ(state().attachments.weapons[0][0], WeaponPoints{});

    // Ok of the rectangle editor.
    view().LeavePreview();
    panel().ToggleSection(kRectangleSection);
    thumbnails().Click(0);
    typeInto(*rectangles().Ui().fields[0], "12");
    rectangles().Ui().okButton->click();
    ASSERT_EQ(set.sequences[0].left, 12);
    // OK of the rectangle editor also hands the focus back to the zoomed view.
    EXPECT_EQ(QApplication::focusWidget(), viewUi().zoomedView);
}

}  // namespace
}  // namespace zra
