// Page loads and refreshes that the start-up sequence and the poll tick call but that do
// nothing yet: they leave their pages as the window built them.
#include "app/MainForm.h"

namespace wlan {

void TMainForm::LoadConfigurationTab() {}
void TMainForm::LoadEncryptionTab() {}

}  // namespace wlan
