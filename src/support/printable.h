// Text from outside (a script line, a setting's value, a file name) as a message may show it:
// control bytes and DEL written as \xNN, so that a message never moves the terminal's cursor
// or hides what was wrong. Bytes from 0x80 up pass, so UTF-8 names read as written.
#pragma once

#include <string>
#include <string_view>

std::string Printable(std::string_view text);
