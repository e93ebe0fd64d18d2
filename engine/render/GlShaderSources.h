#pragma once
// Internal to the window renderer: GLSL 3.30 sources of its programs.
namespace Engine::GlShaderSources {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

} // namespace Engine::GlShaderSources
