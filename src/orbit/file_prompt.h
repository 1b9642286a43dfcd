// The file-name prompt: a one-line box in the middle of the graphics screen with an
// eight-character field and a small line editor. The box puts the pixels under it back when
// it closes.
#pragma once

#include <cstdint>

// The longest name the field takes.
constexpr int16_t FILE_NAME_LENGTH = 8;

// The prompts, a 13-character head and the eight blanks of the field.
constexpr const char* PROMPT_SAVE_VEC = " Save(.VEC):         ";
constexpr const char* PROMPT_LOAD_VEC = " Load(.VEC):         ";
constexpr const char* PROMPT_SAVE_IMG = " Save(.IMG):         ";

// A typed name with its extension (".vec", ".img") and the terminating zero.
constexpr int16_t FILE_NAME_BUFFER = 14;

// The last name typed, shared by all prompts.
extern char promptName[FILE_NAME_LENGTH + 1];

// Shows the box with the prompt, lets the user type and returns the name typed; an empty name
// when the user cancelled (Esc or a mouse button) or pressed Enter on an empty field. The
// caller appends the extension.
char* PromptFileName(const char* prompt);

// The editor: edits buffer in place from an empty text, the field's first cell at (x, y).
// Esc and the right button do not abort while it runs.
void EditLine(int16_t x, int16_t y, int16_t maxLength, char* buffer);

// The typed name followed by the extension, in `buffer`; the name is used as typed, relative
// to the current folder.
const char* WithExtension(const char* name, const char* extension,
                          char (&buffer)[FILE_NAME_BUFFER]);

// The length of the text times charWidth.
int16_t TextWidth(const char* text);
