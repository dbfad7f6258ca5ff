// The texts' one object: built-in wording, then the catalogue's.
#include "app/Texts.h"

namespace wlan {

// An id is its row's place, so that a text is found by its id alone.
static_assert([] {
    for (std::size_t place = 0; place < kTexts.size(); ++place) {
        if (static_cast<std::size_t>(kTexts[place].id) != place) {
            return false;
        }
    }
    return true;
}());

namespace {

// The catalogue keys of control `id`'s texts.
constexpr ids::ControlTextRow keysOf(int id) {
    for (const ids::ControlTextRow& control : ids::kControlTexts) {
        if (control.id == id) {
            return control;
        }
    }
    return {};
}

// A list's words: its built-in items, each replaced by the catalogue's text where it has the key.
template <std::size_t N>
void loadWords(std::array<std::string, N>& words, const std::array<std::string_view, N>& builtIn,
               const ids::ControlTextRow& keys, const MessageCatalog* catalog) {
    static_assert(N <= ids::TextKeys::kMost);
    for (std::size_t item = 0; item < N; ++item) {
        words[item] = builtIn[item];
        if (catalog != nullptr && item < keys.count) {
            if (const auto text = catalog->find(keys.key(item))) {
                words[item] = *text;
            }
        }
    }
}

}  // namespace

Texts::Texts() {
    for (const TextRow& row : kTexts) {
        texts_[index(row.id)] = row.builtIn;
    }
    loadWords(networkTypes_, ids::kNetworkTypeItems, keysOf(ids::NetworkTypeComboBox), nullptr);
    loadWords(encryptionLevels_, ids::kEncryptionItems, keysOf(ids::EncryptionComboBox), nullptr);
}

const std::string& Texts::word(ListWords list, std::int64_t item) const {
    const auto at = static_cast<std::size_t>(item);
    switch (list) {
        case ListWords::NetworkType:
            return item >= 0 && at < networkTypes_.size() ? networkTypes_[at] : none_;
        case ListWords::EncryptionLevel:
            return item >= 0 && at < encryptionLevels_.size() ? encryptionLevels_[at] : none_;
    }
    return none_;
}

void Texts::load(const MessageCatalog& catalog) {
    for (const TextRow& row : kTexts) {
        std::string& text = texts_[index(row.id)];
        text = catalog.find(row.key).value_or(row.builtIn);
        if (row.lineFeed == LineFeed::Dropped) {
            while (!text.empty() && text.back() == '\n') {
                text.pop_back();
            }
        }
    }
    loadWords(networkTypes_, ids::kNetworkTypeItems, keysOf(ids::NetworkTypeComboBox), &catalog);
    loadWords(encryptionLevels_, ids::kEncryptionItems, keysOf(ids::EncryptionComboBox), &catalog);
}

}  // namespace wlan
