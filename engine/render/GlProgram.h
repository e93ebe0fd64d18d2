/*
 * Holds one program name, and the destructor deletes it, which is why copying is ruled out. Build
 * has to succeed before Use or Uniform mean anything. The Set overloads write to whichever program
 * is in use, not to a particular object, so Use comes before them.
 */
#pragma once
// Internal to the window renderer (includes OpenGL): a linked shader program and its uniforms.
#include <string>

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Logs the compiler's message and returns false on failure.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(program_); }
    // Gives -1 for a name the linked program does not use; the Set calls then do nothing.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint Name() const { return program_; }

    static void Set(GLint location, float v) { glUniform1f(location, v); }
    static void Set(GLint location, int v) { glUniform1i(location, v); }
    static void Set(GLint location, const glm::vec2& v) { glUniform2f(location, v.x, v.y); }
    static void Set(GLint location, const glm::vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
    static void Set(GLint location, const glm::vec4& v) { glUniform4f(location, v.x, v.y, v.z, v.w); }
    // GL_FALSE means no transpose: glm stores columns first, as GL expects.
    static void Set(GLint location, const glm::mat3& m) { glUniformMatrix3fv(location, 1, GL_FALSE, &m[0][0]); }
    static void Set(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]); }

private:
    GLuint program_ = 0;
};

} // namespace Engine
