#pragma once
// The MBCS string functions of the C runtime. They work in the process's
// multibyte code page, 950 unless _setmbcp changed it, and never split a
// double-byte character: its trail byte may be 0x5C or an ASCII letter.
// Comparisons take a double-byte character as one value (lead * 256 + trail);
// the case-insensitive ones fold ASCII letters only. A lead byte right before
// the terminator ends the string.
#include <cstddef>

#define _MB_CP_SBCS 0
#define _MB_CP_OEM -2
#define _MB_CP_ANSI -3
#define _MB_CP_LOCALE -4

// 0 on success, -1 (errno EINVAL) for a code page without MBCS support here.
int _setmbcp(int codepage);
int _getmbcp();

int _ismbblead(unsigned int c);
int _ismbbtrail(unsigned int c);
// -1 when `current` is a lead (trail) byte of a character of `str`, else 0.
int _ismbslead(const unsigned char* str, const unsigned char* current);
int _ismbstrail(const unsigned char* str, const unsigned char* current);
// ASCII only, as the C runtime does outside the Japanese code page.
int _ismbcdigit(unsigned int c);
int _ismbcspace(unsigned int c);
int _ismbcalpha(unsigned int c);
int _ismbcalnum(unsigned int c);
int _ismbcupper(unsigned int c);
int _ismbclower(unsigned int c);
unsigned int _mbctoupper(unsigned int c);
unsigned int _mbctolower(unsigned int c);

int _mbscmp(const unsigned char* string1, const unsigned char* string2);
int _mbsicmp(const unsigned char* string1, const unsigned char* string2);
int _mbsncmp(const unsigned char* string1, const unsigned char* string2, size_t count);   // characters
int _mbsnicmp(const unsigned char* string1, const unsigned char* string2, size_t count);  // characters
int _mbsnbcmp(const unsigned char* string1, const unsigned char* string2, size_t count);  // bytes
int _mbsnbicmp(const unsigned char* string1, const unsigned char* string2, size_t count); // bytes

// c above 0xFF is a double-byte character (lead * 256 + trail).
unsigned char* _mbschr(const unsigned char* str, unsigned int c);
unsigned char* _mbsrchr(const unsigned char* str, unsigned int c);
unsigned char* _mbsstr(const unsigned char* str, const unsigned char* strCharSet);

size_t _mbslen(const unsigned char* str);
size_t _mbsnbcnt(const unsigned char* str, size_t count);  // bytes of the first count characters
unsigned char* _mbsinc(const unsigned char* current);
unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current);  // NULL at the start
unsigned char* _mbsninc(const unsigned char* str, size_t count);
unsigned int _mbsnextc(const unsigned char* str);
size_t _mbclen(const unsigned char* c);
void _mbccpy(unsigned char* dest, const unsigned char* src);

// count bytes; a double-byte character cut by the count becomes a terminator.
// Shorter sources are padded with zeros up to count.
unsigned char* _mbsnbcpy(unsigned char* dest, const unsigned char* src, size_t count);
unsigned char* _mbsncpy(unsigned char* dest, const unsigned char* src, size_t count);  // characters
unsigned char* _mbscpy(unsigned char* dest, const unsigned char* src);
unsigned char* _mbscat(unsigned char* dest, const unsigned char* src);

unsigned char* _mbsupr(unsigned char* str);
unsigned char* _mbslwr(unsigned char* str);
unsigned char* _mbsrev(unsigned char* str);

size_t _mbsspn(const unsigned char* str, const unsigned char* strCharSet);
size_t _mbscspn(const unsigned char* str, const unsigned char* strCharSet);
unsigned char* _mbspbrk(const unsigned char* str, const unsigned char* strCharSet);
// The saved position is per thread.
unsigned char* _mbstok(unsigned char* strToken, const unsigned char* strDelimit);
