// The OpenGL ES 1.1 entry points the GL driver calls, gathered in one table so that a test can put a recorder in
// front of them. The table starts out pointing at the real library.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace irr
{
namespace video
{

// Each member's initializer names the library function itself, so a freshly constructed table is
// complete and assigning one over a changed table restores every entry. glFunctions() returns a
// single shared object, so replacing a member affects every later call made through it. A
// replacement must match the signature and the GL_APIENTRY calling convention. The members are
// plain pointers without locking, so swap them while no other thread is calling through the table.
struct SGLFunctions
{
    void(GL_APIENTRY* Enable)(GLenum) = ::glEnable;
    void(GL_APIENTRY* Disable)(GLenum) = ::glDisable;
    void(GL_APIENTRY* BlendFunc)(GLenum, GLenum) = ::glBlendFunc;
    void(GL_APIENTRY* AlphaFunc)(GLenum, GLclampf) = ::glAlphaFunc;
    void(GL_APIENTRY* DepthFunc)(GLenum) = ::glDepthFunc;
    // This mask also governs Clear: with depth writes off, a depth clear changes nothing, so
    // switch them on first.
    void(GL_APIENTRY* DepthMask)(GLboolean) = ::glDepthMask;
    void(GL_APIENTRY* DepthRangef)(GLclampf, GLclampf) = ::glDepthRangef;
    void(GL_APIENTRY* FrontFace)(GLenum) = ::glFrontFace;
    void(GL_APIENTRY* CullFace)(GLenum) = ::glCullFace;
    void(GL_APIENTRY* ShadeModel)(GLenum) = ::glShadeModel;
    void(GL_APIENTRY* Hint)(GLenum, GLenum) = ::glHint;
    void(GL_APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei) = ::glViewport;
    void(GL_APIENTRY* Scissor)(GLint, GLint, GLsizei, GLsizei) = ::glScissor;
    void(GL_APIENTRY* ClearColor)(GLclampf, GLclampf, GLclampf, GLclampf) = ::glClearColor;
    void(GL_APIENTRY* ClearDepthf)(GLclampf) = ::glClearDepthf;
    void(GL_APIENTRY* Clear)(GLbitfield) = ::glClear;
    void(GL_APIENTRY* ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean) = ::glColorMask;
    void(GL_APIENTRY* ClipPlanef)(GLenum, const GLfloat*) = ::glClipPlanef;
    // Selects the matrix stack that the five entries below act on. The choice persists, so code
    // that changes it must restore it or set it before each load.
    void(GL_APIENTRY* MatrixMode)(GLenum) = ::glMatrixMode;
    void(GL_APIENTRY* LoadMatrixf)(const GLfloat*) = ::glLoadMatrixf;
    void(GL_APIENTRY* LoadIdentity)() = ::glLoadIdentity;
    void(GL_APIENTRY* PushMatrix)() = ::glPushMatrix;
    void(GL_APIENTRY* PopMatrix)() = ::glPopMatrix;
    void(GL_APIENTRY* MultMatrixf)(const GLfloat*) = ::glMultMatrixf;
    // The unit that BindTexture, TexEnv and the texture matrix stack refer to. ClientActiveTexture
    // is a separate selector for TexCoordPointer and the texture coordinate array switch, so
    // setting up a layer fully takes both.
    void(GL_APIENTRY* ActiveTexture)(GLenum) = ::glActiveTexture;
    void(GL_APIENTRY* ClientActiveTexture)(GLenum) = ::glClientActiveTexture;
    void(GL_APIENTRY* EnableClientState)(GLenum) = ::glEnableClientState;
    void(GL_APIENTRY* DisableClientState)(GLenum) = ::glDisableClientState;
    // For the four array entries the last argument is an address, or a byte offset when a buffer
    // is bound to GL_ARRAY_BUFFER. That binding is captured at this call, so bind the buffer
    // first.
    void(GL_APIENTRY* VertexPointer)(GLint, GLenum, GLsizei, const GLvoid*) = ::glVertexPointer;
    void(GL_APIENTRY* NormalPointer)(GLenum, GLsizei, const GLvoid*) = ::glNormalPointer;
    void(GL_APIENTRY* ColorPointer)(GLint, GLenum, GLsizei, const GLvoid*) = ::glColorPointer;
    void(GL_APIENTRY* TexCoordPointer)(GLint, GLenum, GLsizei, const GLvoid*) = ::glTexCoordPointer;
    void(GL_APIENTRY* Normal3f)(GLfloat, GLfloat, GLfloat) = ::glNormal3f;
    void(GL_APIENTRY* Color4ub)(GLubyte, GLubyte, GLubyte, GLubyte) = ::glColor4ub;
    void(GL_APIENTRY* DrawArrays)(GLenum, GLint, GLsizei) = ::glDrawArrays;
    // The last argument is likewise an offset into the bound GL_ELEMENT_ARRAY_BUFFER, or an
    // address when none is bound.
    void(GL_APIENTRY* DrawElements)(GLenum, GLsizei, GLenum, const GLvoid*) = ::glDrawElements;
    void(GL_APIENTRY* PointSize)(GLfloat) = ::glPointSize;
    void(GL_APIENTRY* LineWidth)(GLfloat) = ::glLineWidth;
    void(GL_APIENTRY* PointParameterf)(GLenum, GLfloat) = ::glPointParameterf;
    void(GL_APIENTRY* TexEnvi)(GLenum, GLenum, GLint) = ::glTexEnvi;
    void(GL_APIENTRY* TexEnvf)(GLenum, GLenum, GLfloat) = ::glTexEnvf;
    void(GL_APIENTRY* TexEnvfv)(GLenum, GLenum, const GLfloat*) = ::glTexEnvfv;
    void(GL_APIENTRY* BindTexture)(GLenum, GLuint) = ::glBindTexture;
    // Writes the new names into the caller's array, so a replacement has to fill it too or the
    // caller goes on with unset names.
    void(GL_APIENTRY* GenTextures)(GLsizei, GLuint*) = ::glGenTextures;
    void(GL_APIENTRY* DeleteTextures)(GLsizei, const GLuint*) = ::glDeleteTextures;
    void(GL_APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                  const GLvoid*) = ::glTexImage2D;
    void(GL_APIENTRY* TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                     const GLvoid*) = ::glTexSubImage2D;
    // Takes the byte count of the level where TexImage2D takes a format and a data type.
    void(GL_APIENTRY* CompressedTexImage2D)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei,
                                            const GLvoid*) = ::glCompressedTexImage2D;
    void(GL_APIENTRY* TexParameteri)(GLenum, GLenum, GLint) = ::glTexParameteri;
    void(GL_APIENTRY* TexParameterf)(GLenum, GLenum, GLfloat) = ::glTexParameterf;
    // Sets the row alignment for uploads and read-backs, 4 by default: a row of three RGB byte
    // pixels, 9 bytes, is then expected to take 12.
    void(GL_APIENTRY* PixelStorei)(GLenum, GLint) = ::glPixelStorei;
    void(GL_APIENTRY* CopyTexImage2D)(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei,
                                      GLint) = ::glCopyTexImage2D;
    void(GL_APIENTRY* Materialfv)(GLenum, GLenum, const GLfloat*) = ::glMaterialfv;
    void(GL_APIENTRY* Materialf)(GLenum, GLenum, GLfloat) = ::glMaterialf;
    void(GL_APIENTRY* LightModelfv)(GLenum, const GLfloat*) = ::glLightModelfv;
    // A GL_POSITION passed here is transformed by the modelview matrix current at the call, so
    // load that matrix first.
    void(GL_APIENTRY* Lightfv)(GLenum, GLenum, const GLfloat*) = ::glLightfv;
    void(GL_APIENTRY* Lightf)(GLenum, GLenum, GLfloat) = ::glLightf;
    void(GL_APIENTRY* Fogf)(GLenum, GLfloat) = ::glFogf;
    void(GL_APIENTRY* Fogfv)(GLenum, const GLfloat*) = ::glFogfv;
    void(GL_APIENTRY* GenBuffers)(GLsizei, GLuint*) = ::glGenBuffers;
    void(GL_APIENTRY* DeleteBuffers)(GLsizei, const GLuint*) = ::glDeleteBuffers;
    void(GL_APIENTRY* BindBuffer)(GLenum, GLuint) = ::glBindBuffer;
    void(GL_APIENTRY* BufferData)(GLenum, GLsizeiptr, const GLvoid*, GLenum) = ::glBufferData;
    void(GL_APIENTRY* BufferSubData)(GLenum, GLintptr, GLsizeiptr, const GLvoid*) = ::glBufferSubData;
    // Reading an error also clears it, so a second call does not report it again. A replacement
    // must return a value, and GL_NO_ERROR is what ends a loop that drains errors.
    GLenum(GL_APIENTRY* GetError)() = ::glGetError;
    const GLubyte*(GL_APIENTRY* GetString)(GLenum) = ::glGetString;
    void(GL_APIENTRY* GetIntegerv)(GLenum, GLint*) = ::glGetIntegerv;
    void(GL_APIENTRY* GetPointerv)(GLenum, GLvoid**) = ::glGetPointerv;
    void(GL_APIENTRY* GetFloatv)(GLenum, GLfloat*) = ::glGetFloatv;
    void(GL_APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*) = ::glReadPixels;
    void(GL_APIENTRY* Flush)() = ::glFlush;
    void(GL_APIENTRY* StencilFunc)(GLenum, GLint, GLuint) = ::glStencilFunc;
    void(GL_APIENTRY* StencilOp)(GLenum, GLenum, GLenum) = ::glStencilOp;
    void(GL_APIENTRY* StencilMask)(GLuint) = ::glStencilMask;
    void(GL_APIENTRY* PolygonOffset)(GLfloat, GLfloat) = ::glPolygonOffset;
    GLboolean(GL_APIENTRY* IsEnabled)(GLenum) = ::glIsEnabled;
    void(GL_APIENTRY* GetBooleanv)(GLenum, GLboolean*) = ::glGetBooleanv;
};

//! The process-wide table every GL driver calls through.
SGLFunctions& glFunctions();

} // namespace video
} // namespace irr
