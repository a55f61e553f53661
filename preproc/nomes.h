// File name forming: the extension of every file opened by a typed name.
#pragma once
#include <string>
#include <string_view>

// s1 with the text after its first '.' replaced by ext ("CIR"), or with pext
// (".CIR") appended when it has no '.'. Letter case is kept as typed; nothing
// is cut, whatever the length.
std::string muda_nome(std::string_view s1, const char* ext, const char* pext);
