// Fills the placeholders of a text from the string table. The table may come
// from a language bundle, so its texts never reach a printf-style formatter:
// a bundle whose placeholders do not match the arguments shows wrong text,
// never undefined behaviour.
#pragma once

#include <wx/string.h>

#include <initializer_list>
#include <variant>

using VlrFormatArg = std::variant<long, wxString>;

// "%%" is a percent sign; "%s", "%d" and "%u" (with an optional 0 flag and a
// width) take the arguments in order, a number or a text whichever it is.
// A placeholder without an argument left, and any other "%", stays as it is.
wxString VlrFormat(const wxString& format, std::initializer_list<VlrFormatArg> args);
