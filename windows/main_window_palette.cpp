// The Palette menu, under Edit (the main window's fixed width has no room for another menu of the
// bar): palette files loaded and saved, the sorts and the usage view. The colour table's context
// menu offers the sorts too, with the merge of one entry into the pen's.
#include <QAction>
#include <QMenu>

#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/palette_work.h"

namespace zra {

void MainWindow::BuildPaletteMenu() {
    PaletteControls& p = paletteUi_;
    ui_.editMenu->addSeparator();
    p.menu = ui_.editMenu->addMenu("P&alette");
    p.loadAction = p.menu->addAction("&Load Palette...");
    p.saveAction = p.menu->addAction("&Save Palette...");
    p.menu->addSeparator();
    p.sortUsageAction = p.menu->addAction("Sort by &Usage");
    p.sortLuminanceAction = p.menu->addAction("Sort by Lu&minance");
    p.sortHueAction = p.menu->addAction("Sort by &Hue");
    p.menu->addSeparator();
    p.usageAction = p.menu->addAction("&Palette Usage...");
    // Palette work needs a document's pixels; the sorts rest while playback changes the frame.
    connect(p.menu, &QMenu::aboutToShow, this, [this] {
        const bool document = editor_.paletteWork->HasDocument();
        for (QAction* action : paletteUi_.menu->actions()) action->setEnabled(document);
    });
    // The editor makes the work after the main window.
    const auto work = [this]() -> PaletteWork& { return *editor_.paletteWork; };
    connect(p.loadAction, &QAction::triggered, this, [work] { work().LoadPaletteFile(); });
    connect(p.saveAction, &QAction::triggered, this, [work] { work().SavePaletteFile(); });
    connect(p.sortUsageAction, &QAction::triggered, this, [work] { work().Sort(PaletteSortKey::Usage); });
    connect(p.sortLuminanceAction, &QAction::triggered, this, [work] { work().Sort(PaletteSortKey::Luminance); });
    connect(p.sortHueAction, &QAction::triggered, this, [work] { work().Sort(PaletteSortKey::Hue); });
    connect(p.usageAction, &QAction::triggered, this, [work] { work().ShowUsageView(); });
}

}  // namespace zra
