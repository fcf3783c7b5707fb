// Accessible names for drop-down lists. On Linux Qt names a combo box after
// its current item, so a screen reader or a test cannot tell the month list
// from the day list. Installed once, this names every QComboBox with an
// accessible name by that name and reports the current item as its value;
// the item list stays its child, as before.
#pragma once

namespace chengyao {

// Safe to call more than once.
void InstallAccessibleNames();

}  // namespace chengyao
