// The floor of a renderer: N lit boxes, one draw call each, on a cleared, depth-tested frame.
//   bench_bare_renderer [BOXES [FRAMES]]   (default 95 boxes, 600 timed frames)
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "BareGl.h"
#include "InstructionCount.h"

namespace {

// Locations 0 and 1 must match the attribute pointers set in main. Using the model matrix directly
// on normals works because the boxes are only scaled along their own axes and each normal lies on
// one of them; the fragment shader restores the length.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 model;
out vec3 worldNormal;
void main() {
    worldNormal = mat3(model) * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
})";

// Brightness runs from 0.35 on faces turned away to 1.0 facing the sun, provided sun has unit
// length.
const char* const kFragment = R"(#version 330 core
in vec3 worldNormal;
uniform vec3 colour;
uniform vec3 sun;
out vec4 fragment;
void main() {
    float light = 0.35 + 0.65 * max(dot(normalize(worldNormal), sun), 0.0);
    fragment = vec4(colour * light, 1.0);
})";

GLuint Compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A unit box: 36 vertices of position and normal.
std::vector<float> BoxVertices()
{
    std::vector<float> v;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product would be zero,
        // so the top and bottom faces use x instead of y.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 w = glm::cross(n, u);
        // In this order the corners run counter-clockwise seen from outside, which face culling in
        // main relies on. For normal +z they are (1,-1), (1,1), (-1,1) and (-1,-1) in x and y.
        const glm::vec3 c[4] = {n - u - w, n + u - w, n + u + w, n - u + w};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            // Corners lie at plus and minus 1, so halving gives an edge length of 1, while the
            // normal keeps unit length.
            const glm::vec3 p = c[i] * 0.5f;
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
    }
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    const int boxes = argc > 1 ? std::atoi(argv[1]) : 95;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
    Bare::GlWindow window;
    if (!window.Open()) return 1;

    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    const std::vector<float> vertices = BoxVertices();
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // Position and normal are interleaved: 6 floats make a stride of 24 bytes, with the normal 12
    // bytes in.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // glUniform calls act on the program in use, so this has to precede them.
    glUseProgram(program);
    const GLint modelAt = glGetUniformLocation(program, "model");
    const GLint colourAt = glGetUniformLocation(program, "colour");
    const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 1000.0f) *
                                     glm::lookAt(glm::vec3(0, 6, -12), glm::vec3(0, 1, 30), glm::vec3(0, 1, 0));
    glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(glGetUniformLocation(program, "sun"), 1, glm::value_ptr(glm::normalize(glm::vec3(0.4f, 0.8f, -0.3f))));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    std::vector<glm::mat4> models;
    for (int i = 0; i < boxes; ++i) { // a field of boxes ahead of the camera, five abreast
        // Box 13 stands in column 13 % 5 = 3, so x = 4, and row 13 / 5 = 2, so z = 8. Its height
        // is 1 + 0.1 * 6 = 1.6.
        const glm::vec3 at{-8.0f + 4.0f * static_cast<float>(i % 5), 0.5f, 4.0f * static_cast<float>(i / 5)};
        models.push_back(glm::scale(glm::translate(glm::mat4(1.0f), at),
                                    glm::vec3(2.0f, 1.0f + 0.1f * static_cast<float>(i % 7), 2.0f)));
    }
    auto frame = [&] {
        glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (std::size_t i = 0; i < models.size(); ++i) {
            glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(models[i]));
            glUniform3f(colourAt, 0.3f + 0.1f * static_cast<float>(i % 5), 0.6f, 0.3f);
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
        window.Swap();
    };
    frame();
    Bare::PrintFirstFrame();
    // Warm-up frames, outside the timing; with 0 frames only the first frame is drawn.
    for (int i = 0; i < 30 && frames > 0; ++i) frame();
    const auto t0 = Bare::MonotonicNs();
    const std::clock_t cpu0 = std::clock(); // every thread's processor time, the rasteriser's too
    KICK_COUNT_BEGIN();
    for (int i = 0; i < frames; ++i) frame();
    KICK_COUNT_END("boxes");
    if (frames > 0) {
        // 600 frames in 1.2 s print as 2 ms. The test above keeps a count of 0 from dividing.
        Bare::Print("frame_ms", static_cast<double>(Bare::MonotonicNs() - t0) / 1e6 / frames);
        // Can exceed frame_ms, because the time of threads running side by side adds up.
        Bare::Print("cpu_ms", static_cast<double>(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC / frames);
    }
    Bare::Print("peak_rss_mib", Bare::PeakRssMib());
    return 0;
}
