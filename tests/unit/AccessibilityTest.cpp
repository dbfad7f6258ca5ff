// What screen readers and keyboard users rely on in the window's model: each field made right
// after the label that names it, every button and every label of a focusable field with a
// mnemonic of its own on its page (in the built-in texts and in both shipped catalogues), and
// the words in which the signal history and the channel chart say their values.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "MainFormFixture.h"

namespace wlan::test {
namespace {

bool isField(const ui::Component& component) {
    const ui::Kind kind = component.kind();
    return kind == ui::Kind::Edit || kind == ui::Kind::ComboBox || kind == ui::Kind::TrackBar ||
           kind == ui::Kind::ProgressBar;
}

const ui::TabSheet* pageOf(const ui::Component& component) {
    return static_cast<const ui::Control&>(component).page();
}

// The letter after a single '&' (upper case); 0 for none.
char mnemonicOf(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] != '&') {
                return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
            }
            ++i;
        }
    }
    return 0;
}

// Screen readers name a field by the label made just before it (a threshold's number field
// stands after its bar, and shares the bar's label).
TEST_F(MainFormTest, EveryFieldComesRightAfterTheLabelThatNamesIt) {
    const auto& components = form().components();
    for (std::size_t at = 0; at < components.size(); ++at) {
        if (!isField(*components[at])) {
            continue;
        }
        std::size_t label = at - 1;
        if (components[at]->kind() == ui::Kind::Edit &&
            components[label]->kind() == ui::Kind::TrackBar) {
            --label;
        }
        EXPECT_EQ(components[label]->kind(), ui::Kind::Label) << "control " << components[at]->id();
        EXPECT_EQ(pageOf(*components[label]), pageOf(*components[at]))
            << "control " << components[at]->id();
    }
}

class MnemonicsTest : public MainFormTest, public ::testing::WithParamInterface<const char*> {};

// Alt+letter reaches one control per letter on the page shown; the window's own Adapter label is
// on every page. A label of a field that takes the focus needs one, a button or tick box too
// (also the Record button's second caption).
TEST_P(MnemonicsTest, EachPageHasEachLetterOnceAndEveryButtonAndFieldLabelOne) {
    if (*GetParam() != '\0') {
        std::filesystem::copy_file(std::filesystem::path(WLANUTIL_RESOURCES_DIR) / GetParam(),
                                   "messages.txt");
    }
    // The start reads the catalogue: without it the shipped cases would check the built-in texts.
    form().FormCreate();
    const auto& components = form().components();
    std::map<const ui::TabSheet*, std::map<char, int>> pages;
    auto use = [&](const ui::TabSheet* page, std::string_view caption, int id) {
        const char letter = mnemonicOf(caption);
        EXPECT_NE(letter, 0) << "control " << id << ": " << caption;
        if (letter != 0) {
            const auto [taken, added] = pages[page].emplace(letter, id);
            EXPECT_TRUE(added || taken->second == id)
                << "control " << id << " (" << caption << ") takes Alt+" << letter
                << " from control " << pages[page][letter];
        }
    };
    for (std::size_t at = 0; at + 1 < components.size(); ++at) {
        const ui::Component& component = *components[at];
        const ui::Kind kind = component.kind();
        const auto* captioned = dynamic_cast<const ui::CaptionControl*>(&component);
        const bool labelsFocusable = kind == ui::Kind::Label && isField(*components[at + 1]) &&
                                     components[at + 1]->kind() != ui::Kind::ProgressBar;
        if (captioned != nullptr &&
            (kind == ui::Kind::Button || kind == ui::Kind::CheckBox || labelsFocusable)) {
            use(pageOf(component), captioned->caption(), component.id());
        }
    }
    use(form().status.RecordButton.page(), form().texts[TextId::RecordStop], ids::RecordButton);
    // The window's label on every page besides the page's own.
    const auto shell = pages.find(nullptr);
    ASSERT_NE(shell, pages.end());
    for (const auto& [page, letters] : pages) {
        for (const auto& [letter, id] : shell->second) {
            EXPECT_TRUE(page == nullptr || !letters.contains(letter))
                << "Alt+" << letter << " is the Adapter label's and control " << letters.at(letter)
                << "'s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltInAndShipped, MnemonicsTest,
                         ::testing::Values("", "messages.txt", "messages.de.txt"));

// The newest point in words; a line without a reading says so, a note stands instead.
TEST(AccessibleValues, TheSignalHistorySaysItsNewestPoint) {
    ui::HistoryPlot plot(1, nullptr, ui::Rect{0, 0, 10, 10}, {"Signal", "Link quality"});
    plot.setNoReadingText("no reading");
    EXPECT_EQ(plot.describe(), "Signal no reading, Link quality no reading");
    const std::array<ui::PlotPoint, 3> points = {{{40, 50}, {78, 80}, {-1, 61}}};
    plot.setPoints(std::span(points).first(2));
    EXPECT_EQ(plot.describe(), "Signal 78 %, Link quality 80 %");
    plot.setPoints(points);
    EXPECT_EQ(plot.describe(), "Signal no reading, Link quality 61 %");
    plot.setNote("Ad hoc mode");
    EXPECT_EQ(plot.describe(), "Ad hoc mode");
}

TEST(AccessibleValues, TheChannelChartSaysEveryChannelWithItsMarks) {
    ui::ChannelChart chart(1, nullptr, ui::Rect{0, 0, 10, 10});
    using Word = ui::ChannelChart::Word;
    for (auto [word, text] :
         {std::pair{Word::Channel, "Kanal"}, std::pair{Word::Load, "Last"},
          std::pair{Word::Suggested, "vorgeschlagen"}, std::pair{Word::NotAllowed, "nicht erlaubt"},
          std::pair{Word::OwnNetwork, "eigenes Netz"}}) {
        chart.setWord(word, text);
    }
    ui::ChannelChart::State state;
    state.load = {10, 20, 30, 40, 50, 60, 70, 74, 90, 100, 110, 120, 130, 0};
    state.firstAllowed = 1;
    state.lastAllowed = 11;
    state.first = 1;
    state.count = 14;
    state.own = 6;
    state.ownLoad = 85;
    state.marked = 8;
    chart.setState(state);
    const std::string text = chart.describe();
    EXPECT_EQ(text.substr(0, 17), "Kanal 1: Last 10;");
    EXPECT_NE(text.find("; Kanal 6: Last 60, eigenes Netz 85 %; "), std::string::npos) << text;
    EXPECT_NE(text.find("; Kanal 8: Last 74, vorgeschlagen; "), std::string::npos) << text;
    EXPECT_NE(text.find("; Kanal 12: Last 120, nicht erlaubt; "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 33), "; Kanal 14: Last 0, nicht erlaubt");
}

}  // namespace
}  // namespace wlan::test
