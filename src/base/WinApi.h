// windows.h for the Windows platform files, and only for them: without the
// min/max macros and the rarely used parts, and without the FormatMessage
// macro, which would rename any function of that name.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef FormatMessage
#endif
