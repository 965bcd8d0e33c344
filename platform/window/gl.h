#pragma once

// The OpenGL 3.3 core functions, declared by the system headers (Mesa exports them all).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/glcorearb.h>
