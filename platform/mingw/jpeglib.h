#pragma GCC system_header

// Stands in front of libjpeg's header in the Windows build. Windows' rpcndr.h has
// already declared boolean (unsigned char, libjpeg's own Windows choice) globally, so
// libjpeg skips its typedef; JUCE includes this header inside its own namespace and
// names boolean there, so the global one is aliased into it.
#if defined (__cplusplus) && defined (__RPCNDR_H__)
typedef ::boolean boolean;
#endif

#include_next <jpeglib.h>
