// The tray icon's tip: the window's title, then what the Status page says about the connection
// (the SSID, the "connected with" text with the BSSID and the signal in percent, or the "no
// connection" text), or the no-adapter text while the tray shows picture 2. The lines are the
// program's: the catalogue's texts lose their line breaks, the SSID shows its control bytes as
// \xHH.
#include <array>
#include <cstddef>
#include <string_view>

#include "records/ConfigRecord.h"
#include "records/FixedText.h"
#include "shell/MainForm.h"

namespace wlan {
namespace {

// The tip as it is put together, on the stack: the poll tick rebuilds it every second and must
// not allocate. Room for the longest parts (a title and a status text of 59 characters each, an
// SSID of 32 bytes or 128 characters with its control bytes escaped, a blank and a BSSID); the
// binding cuts the tip to the shell's field (127 characters) in any case.
class HintText {
  public:
    // Adds `part` as a line of its own, without the line breaks a catalogue value brings along;
    // a part with nothing else adds no line.
    void addLine(std::string_view part) {
        bool started = false;
        for (char c : part) {
            if (c == '\n' || c == '\r') {
                continue;
            }
            if (!started && length_ > 0) {
                put('\n');
            }
            started = true;
            put(c);
        }
    }
    std::string_view view() const { return {text_.data(), length_}; }

  private:
    void put(char c) {
        if (length_ < text_.size()) {
            text_[length_++] = c;
        }
    }

    std::array<char, 256> text_{};
    std::size_t length_ = 0;
};

}  // namespace

void TMainForm::updateTrayHint() {
    HintText hint;
    hint.addLine(MainForm.caption());
    switch (TrayIcon1.iconIndex()) {
        case tray_picture::kConnected: {
            // The SSID is the network's: its control bytes as \xHH, so that a line feed in it
            // makes no line of the tip.
            FixedText<4 * config_record::kSsidCapacity> ssid;
            ssid.appendInert(status.ssidText());
            hint.addLine(ssid);
            hint.addLine(status.connectionText());
            hint.addLine(autoConnectNotice_);
            if (status.signalPercent() >= 0) {
                FixedText<MessageCatalog::kMaxTextLength + 6> signal;
                signal.append(status.signalCaption())
                    .append(' ')
                    .appendDecimal(static_cast<std::uint32_t>(status.signalPercent()))
                    .append('%');
                hint.addLine(signal);
            }
            break;
        }
        case tray_picture::kNoAdapter:
            hint.addLine(texts[TextId::NoAdapter]);
            break;
        default:
            hint.addLine(status.connectionText());
            break;
    }
    TrayIcon1.setHint(hint.view());
}

}  // namespace wlan
