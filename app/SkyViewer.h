// Starting a sky-viewing program for "星空观测器": which program, and what it
// is told. The program is the one named in zxinit.ini ([tools] skyviewer),
// else the first of stellarium and kstars found on the PATH. Stellarium is
// given the chart's moment and place; KStars, which takes no place on its
// command line, the moment only.
//
//   auto program = FindSkyViewer(settings.skyviewer, FindOnPath);
//   if (!program) Box(NoSkyViewerBox());
//   else Start(*program, SkyViewerArguments(*program, scene));
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/MessageBoxRequest.h"
#include "platform/DateTime.h"

namespace chengyao {

// What the viewer shows: a moment in the computer's local time and the
// observer's place in degrees (east and north positive).
struct SkyScene {
  DateTime local_moment;
  double longitude = 0;
  double latitude = 0;
};

// find_on_path: the full path of an executable name, or "" when missing.
std::optional<std::string> FindSkyViewer(const std::string& configured,
                                         const std::function<std::string(const std::string&)>& find_on_path);

// Arguments for the program (by its file name); none without a scene.
std::vector<std::string> SkyViewerArguments(const std::string& program, const std::optional<SkyScene>& scene);

// The box shown when no viewer is installed; it names the Debian packages.
MessageBoxRequest NoSkyViewerBox();
MessageBoxRequest SkyViewerFailedBox(const std::string& program);

}  // namespace chengyao
