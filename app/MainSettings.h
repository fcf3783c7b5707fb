// The main window's settings in skydat/zxinit.ini: geometry, the look of the
// interpretation text, the last chosen place and the external programs.
//
//   [winpos]  left top width height state treewid
//   [minggao] fname fsize bcolor sheng shi
//   [tools]   skyviewer   (program to start for "星空观测器"; empty: look for
//                          stellarium, then kstars, on the PATH)
//   [help]    webpage     (address behind the logo; empty: our about page)
//
// Each key is declared once (kMainSettingKeys) with its section and default;
// loading and saving both walk that list. The [classes] section of the same
// file belongs to the case categories.
//
//   IniFile ini(home + "skydat/zxinit.ini");
//   MainSettings s = LoadMainSettings(ini);
//   s.treewid = 240;
//   if (Status st = SaveMainSettings(ini, s, /*window_normal=*/true); !st) Report(st.message());
#pragma once

#include <cstdint>
#include <string>

#include "platform/IniFile.h"
#include "platform/Status.h"

namespace chengyao {

inline constexpr int kDefaultTextBackground = 12635344;  // RGB 208, 204, 192 as blue*65536+green*256+red
inline constexpr int kMinimumTreeWidth = 30;

struct MainSettings {
  // winpos: outer geometry in pixels; state 0 normal, 1 minimised, 2 maximised.
  int left = 10;
  int top = 10;
  int width = 400;
  int height = 400;
  int state = 0;
  int treewid = 180;  // as stored; ShownTreeWidth gives the width shown
  // minggao: the text page's font and background, the last province and city.
  std::string fname = "宋体";
  int fsize = 10;                        // points
  int bcolor = kDefaultTextBackground;   // blue*65536 + green*256 + red
  int sheng = 0;                         // province list index
  int shi = 0;                           // city list index, -1 for none
  // tools / help
  std::string skyviewer;
  std::string webpage;
  bool operator==(const MainSettings&) const = default;
};

// A missing file or key, or an integer that is not one, gives the default.
MainSettings LoadMainSettings(const IniFile& ini);

// Writes the keys FormClose writes: left, top, width and height only when
// the window is in its normal state; the others always. Every key is tried;
// the result names the first key the file refused.
Status SaveMainSettings(IniFile& ini, const MainSettings& settings, bool window_normal);

// The tree width shown for a stored one: 30 or less shows as 30.
int ShownTreeWidth(int stored);

// A stored list index, or 0 when it is not below the list's length (or
// negative).
int IndexOrFirst(int stored, int count);

}  // namespace chengyao
