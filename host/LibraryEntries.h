#pragma once
// The library's exported entries, called in the order the Android activity and its
// renderer would call them.

#include <string>

namespace host {

// The load hook and the activity's start-up native calls.
void startLibrary();
// The renderer's native init with the drawable size in pixels.
void surfaceInit(int width, int height);
// The answer of the yes/no dialog: the native new-game request.
void requestNewGame(bool replay);
// The image picker's answer, as the activity gives it on a thread of its own: the PNG file's
// pixels through the native setBG's hand-over. A file that cannot be read is reported.
void pickBackground(const std::string& pngPath);
// The window closes: the activity pauses and stops.
void stopLibrary();

}  // namespace host
