// Painting text with Qt needs a GUI application object. Tools without a
// window (the command line, benchmarks) make one on the offscreen platform
// so that no display is needed. Qt's notes about the session are dropped;
// only critical messages reach standard error.
#pragma once

namespace chengyao {

// Creates the application object once; does nothing when one exists.
void EnsureOffscreenGuiApplication(const char* program_name);

}  // namespace chengyao
