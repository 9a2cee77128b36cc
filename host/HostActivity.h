#pragma once
// The activity's part on a desktop: the static Java methods that make sense here are
// answered natively (a yes/no dialog, opening a web link, closing the app); the others
// stay silent no-ops.

struct SDL_Window;

namespace host {

void installActivity(SDL_Window* window);

// Whether a text is a web address the host may hand to the desktop's opener.
bool isWebAddress(const char* text);

}  // namespace host
