#pragma once
// The face table's faces by any of their spellings: a face name in code-page
// bytes (Big5, GBK or the simplified spelling) and the face's Windows name.
#include <string>
#include <string_view>

namespace zwin {

// Whether the face name (code-page bytes, any case) is a spelling of the
// table's face of that Windows name (UTF-8, e.g. u8"微軟正黑體").
bool IsFace(std::string_view face, const char8_t* windowsName);
// The face's name as the edition's system lists it: its Big5 name, or in
// code page 936 its simplified GBK name.
std::string FaceName(const char8_t* windowsName);

}  // namespace zwin
