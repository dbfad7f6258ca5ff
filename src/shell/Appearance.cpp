// The window's pictures (the tray's three, the window's and the About page's icon files) and its
// texts from the message catalogue.
#include <utility>

#include "platform/AppError.h"
#include "shell/MainForm.h"

namespace wlan {

namespace {
// Loads an optional icon file of the current directory; an empty icon when the file does not
// exist. A file that exists but is no loadable icon is an error of the framework layer.
platform::UniqueIcon loadOptionalIcon(platform::System& system, const char* name, int size) {
    if (!system.fileExists(name)) {
        return {};
    }
    platform::UniqueIcon icon(system, system.loadIconFile(name, size));
    if (!icon) {
        throw AppError(std::string("Cannot load the icon file '") + name + "'");
    }
    return icon;
}

constexpr int kTrayIconSize = 16;
constexpr int kLargeIconSize = 32;
}  // namespace

void TMainForm::loadStatusImages() {
    static constexpr const char* kStatusFiles[ui::ImageList::kCount] = {"connect.ico", "discon.ico",
                                                                        "nodevice.ico"};
    for (int index = 0; index < ui::ImageList::kCount; ++index) {
        platform::UniqueIcon icon = loadOptionalIcon(system, kStatusFiles[index], kTrayIconSize);
        if (icon) {
            // The image list keeps its own copy; ours goes when `icon` does.
            CardStatusImageList.replace(index, icon.get());
        }
    }
    if (platform::UniqueIcon icon = loadOptionalIcon(system, "tarn.ico", kLargeIconSize)) {
        MainForm.setIcon(std::move(icon));
    }
}

namespace {
// Text `part` of a control: a caption's only one; a list's items, a grid's column headings, a
// plot's legends in order.
void setControlText(ui::Component& control, std::size_t part, std::string_view text) {
    const int index = static_cast<int>(part);
    switch (control.kind()) {
        case ui::Kind::ComboBox:
            static_cast<ui::ComboBox&>(control).setItemText(index, text);
            break;
        case ui::Kind::Grid:
            static_cast<ui::Grid&>(control).setCell(index, 0, text);
            break;
        case ui::Kind::HistoryPlot:
            static_cast<ui::HistoryPlot&>(control).setLegend(index, text);
            break;
        case ui::Kind::MenuItem:
            static_cast<ui::MenuItem&>(control).setCaption(text);
            break;
        default:
            if (auto* captioned = ui::asCaptionControl(control)) {
                captioned->setCaption(text);
            }
            break;
    }
}
}  // namespace

void TMainForm::ApplyCatalog() {
    texts.load(catalog);
    MainForm.setCaption(texts[TextId::ProgramTitle]);
    // The About picture loads after the title and before the controls' texts.
    if (platform::UniqueIcon icon = loadOptionalIcon(system, "company.ico", kLargeIconSize)) {
        about.CompanyImage.setPicture(std::move(icon));
    }
    for (const ids::ControlTextRow& control : ids::kControlTexts) {
        for (std::size_t part = 0; part < control.count; ++part) {
            if (const auto text = catalog.find(control.key(part))) {
                setControlText(*componentWithId(control.id), part, *text);
            }
        }
    }
    // What a screen reader names the controls no label names, and the words of their values.
    MainPageControl.setAccessibleName(texts[TextId::AccessiblePages]);
    apBrowser.APSStringGrid.setAccessibleName(texts[TextId::AccessibleApList]);
    profiles.ProfilesStringGrid.setAccessibleName(texts[TextId::AccessibleProfileList]);
    status.SignalHistoryPlot.setAccessibleName(texts[TextId::AccessibleHistory]);
    apBrowser.SessionPlot.setAccessibleName(texts[TextId::AccessibleHistory]);
    apBrowser.SessionPlot.setNoReadingText(texts[TextId::HistoryNoReading]);
    status.SignalHistoryPlot.setNoReadingText(texts[TextId::HistoryNoReading]);
    ui::ChannelChart& chart = channels.ChannelLoadChart;
    chart.setAccessibleName(texts[TextId::AccessibleChart]);
    using Word = ui::ChannelChart::Word;
    for (auto [word, text] :
         {std::pair{Word::Channel, TextId::ChartChannel}, std::pair{Word::Load, TextId::ChartLoad},
          std::pair{Word::Suggested, TextId::ChartSuggested},
          std::pair{Word::NotAllowed, TextId::ChartNotAllowed},
          std::pair{Word::OwnNetwork, TextId::ChartOwnNetwork}}) {
        chart.setWord(word, texts[text]);
    }
    align.showTexts();
    // The title may have changed; the tray tip starts with it.
    updateTrayHint();
}

ui::Component* TMainForm::componentWithId(int id) {
    for (ui::Component* component : components_) {
        // The non-visual components have small numbers of their own; controls start above.
        if (component->id() == id && id > ids::kFirstControlId) {
            return component;
        }
    }
    return nullptr;
}

}  // namespace wlan
