/*
 * Points each entry at libepoxy's own pointer, replacing any wrapper installed earlier.
 */
#include "renderer/opengl2/GLTable.h"

namespace orbix {

void LoadGLTable(GLTable& table) {
#define ORBIX_GL_LOAD(name) table.name.slot = &epoxy_gl##name;
    ORBIX_GL_FUNCTIONS(ORBIX_GL_LOAD)
#undef ORBIX_GL_LOAD
}

} // namespace orbix
