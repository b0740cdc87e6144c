#pragma once
// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions
// emscripten links directly, so only the two questions the window asks remain.
#include <GLES3/gl3.h>

#include <cstdio>

// The context's version as epoxy gives it (30 for ES 3.0): the first "N.M" in GL_VERSION,
// which WebGL words as "OpenGL ES 3.0 (WebGL 2.0 ...)".
inline int epoxy_gl_version() {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!text) return 0;
    for (const char* p = text; *p; ++p) {
        int major = 0, minor = 0;
        if (*p >= '0' && *p <= '9' && std::sscanf(p, "%d.%d", &major, &minor) == 2)
            return major * 10 + minor;
    }
    return 0;
}

inline bool epoxy_is_desktop_gl() { return false; }
