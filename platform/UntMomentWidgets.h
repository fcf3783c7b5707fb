// The widgets of MomentControls in a window: copies the model's controls
// into them and back.
#pragma once

#include "platform/MomentControls.h"

class QComboBox;
class QLineEdit;

namespace chengyao {

class UpDown;

struct MomentWidgets {
  QLineEdit* year;
  UpDown* spin;
  QComboBox* month;
  QComboBox* day;
  QComboBox* hour;
  QComboBox* minute;

  void Read(MomentControls& controls) const;
  void Show(const MomentControls& controls) const;
};

}  // namespace chengyao
