// The least a program can do to show the game's first screen: open the same
// window (fullscreen on the primary monitor, no depth or stencil), decode the
// start-up atlases and grading strips the game uploads, upload them as
// textures and show them, a textured quad each, frame after frame. Drawing
// them makes the driver build its texturing code as the game's first frame
// does; uploading alone would leave that out. The start-up comparison
// measures the game against it.

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/startup/StartupProbe.h"
#include "engine/render/PngImage.h"
#include "platform/os/OsServices.h"

namespace {

const char* const kAtlases[] = {"brush0", "game", "hud", "menu", "spine"}; // the atlases loaded at start-up
const char* const kGradings[] = {"grading_none", "grading_w1", "grading_w2", "grading_w3", "grading_w4"};

GLuint upload(const std::string& path)
{
    PngImage image = loadImagePixels(path);
    if (!image.pixels) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    std::free(image.pixels);
    return texture;
}

} // namespace

int main(int argc, char** argv)
{
    startup::ProbeOptions options;
    if (!startup::parseProbeOptions(argc, argv, options)) return 2;
    os::keepFreedMemoryForReuse();
    startup::StartupProbe probe(options);

    if (!glfwInit()) return 1;
    GLFWmonitor*       monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return 1;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(mode->width, mode->height, "Quelvaro", monitor, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return 1;

    const std::string gfx = std::string(QV_SOURCE_DIR) + "/data/gfx/";
    std::vector<GLuint> textures;
    for (const char* atlas : kAtlases) textures.push_back(upload(gfx + atlas + ".png"));
    for (const char* grading : kGradings) textures.push_back(upload(gfx + "grading/" + grading + ".png"));
    for (GLuint texture : textures) {
        if (texture == 0) {
            std::fprintf(stderr, "minimal start-up: an atlas is missing from %s\n", gfx.c_str());
            return 1;
        }
    }

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bool done = false;
    while (!done && !glfwWindowShouldClose(window)) {
        glClearColor(0.09f, 0.11f, 0.19f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Each texture as a small quad along the top of the screen (clip space).
        for (size_t i = 0; i < textures.size(); ++i) {
            const float left = -1.0f + 0.2f * float(i), right = left + 0.18f;
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0), glVertex2f(left, 1.0f);
            glTexCoord2f(1, 0), glVertex2f(right, 1.0f);
            glTexCoord2f(1, 1), glVertex2f(right, 0.8f);
            glTexCoord2f(0, 1), glVertex2f(left, 0.8f);
            glEnd();
        }
        glfwSwapBuffers(window);
        glfwPollEvents();
        done = probe.framePresented();
    }
    std::printf("%s\n", probe.report("minimal").c_str());
    glDeleteTextures(GLsizei(textures.size()), textures.data());
    glfwTerminate();
    return 0;
}
