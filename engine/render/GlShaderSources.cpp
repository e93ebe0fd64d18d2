#include "engine/render/GlShaderSources.h"

namespace Engine::GlShaderSources {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
// A receiver drawn twice (with the shadow lookup and without) meets its own depth exactly.
invariant gl_Position;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// The lit fragment program is built in variants: a feature a material does not use (shadow taps,
// the rim, highlight and fill lights, fog) is left out by the preprocessor instead of skipped by a
// branch, as a software rasteriser shades every path of a branch for each block of pixels.
// GlLitPass puts the #define lines (SHADED, LIGHTS, SHADOWS, SHADOW_TAPS4, FOG, TEXTURED) in front.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uToon;
uniform float uRim;      // 0 for a material without a rim light
uniform float uSpecular; // 0 for one without a highlight
uniform float uFill;     // 0 for one without a fill light
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;        // start, end
// Never set, so always 0 (a program's uniforms start at 0): see the end of main().
uniform float uEveryVarying;
out vec4 fragColor;

#ifdef SHADOWS
float Lit(vec3 n, vec3 toLight)
{
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, toLight), 0.0, 1.0);
    p.z -= 0.0008 + 0.0025 * slope;
#ifdef SHADOW_TAPS4
    float s = texture(uShadowMap, p + vec3(-0.5 * uShadowTexel.x, -0.5 * uShadowTexel.y, 0.0));
    s += texture(uShadowMap, p + vec3(0.5 * uShadowTexel.x, -0.5 * uShadowTexel.y, 0.0));
    s += texture(uShadowMap, p + vec3(-0.5 * uShadowTexel.x, 0.5 * uShadowTexel.y, 0.0));
    s += texture(uShadowMap, p + vec3(0.5 * uShadowTexel.x, 0.5 * uShadowTexel.y, 0.0));
    return s * 0.25;
#else
    return texture(uShadowMap, p);
#endif
}
#endif

void main()
{
#ifdef TEXTURED
    vec4 base = uBaseColor * texture(uTexture, vUv);
#else
    vec4 base = uBaseColor;
#endif
#ifndef SHADED
    vec3 color = base.rgb + uEmission;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float d = dot(n, toLight);
    // Both light ramps are worked out and the material's taken (a few steps a pixel), and under
    // LIGHTS a light the material does not have adds nothing: a program of each kind would cost
    // the rasteriser its own compiled code for every state it is drawn in.
    float toonDiffuse = smoothstep(-0.02, 0.06, d) * 0.55 + smoothstep(0.32, 0.42, d) * 0.45;
    float softDiffuse = clamp((d + 0.35) / 1.35, 0.0, 1.0);
    float diffuse = uToon ? toonDiffuse : softDiffuse;
#ifdef SHADOWS
    float lit = mix(1.0 - uShadowStrength, 1.0, Lit(n, toLight));
#else
    float lit = 1.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * diffuse * lit;
#ifdef LIGHTS
    vec3 toEye = normalize(uCameraPosition - vWorld);
    light += uFill * clamp(dot(n, toEye), 0.0, 1.0);
#endif
    vec3 color = base.rgb * light + uEmission;
#ifdef LIGHTS
    float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    color += uRim * edge * edge * edge * (0.4 + 0.6 * lit) * uLightColor;
    // The 40th power by squaring: a software rasteriser's pow() is a logarithm and an exponential.
    float h = clamp(dot(n, normalize(toLight + toEye)), 0.0, 1.0);
    float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h32 = h8 * h8 * h8 * h8;
    color += uSpecular * h32 * h8 * lit * uLightColor;
#endif
#endif
#ifdef FOG
    float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
#endif
    // Every variant reads every varying in full, whatever its features use: the rasteriser compiles
    // the code that sets up a triangle's varyings once for each set of varyings read, and that code
    // is never kept in its disk cache, so the first frame would compile it for each variant again.
    // The uniform's 0 keeps the compiler from leaving the reads out and adds nothing to the colour.
    float everyVarying = dot(vWorld + vNormal, vec3(1.0)) + vUv.x + vUv.y + dot(vShadow, vec4(1.0));
    fragColor = vec4(color, base.a + uEveryVarying * everyVarying);
}
)";

// Needs the same uModel and uLightViewProjection as the lit pass, or the depths compared there
// would not match. It reads only location 0, so a mesh's vertex array works unchanged.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// No colour is written; the rasterizer still stores depth.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// The view ray to a point of the far plane, far.xyz / far.w - eye, is far.xyz - eye * far.w scaled
// by 1 / far.w: the scaled ray runs linearly across the screen, so the vertices find it and each
// pixel only normalises it.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform float uEveryVarying;
out vec3 vRay;
out vec3 vSpare3;
out vec2 vSpare2;
out vec4 vSpare4;
void main()
{
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = (far.xyz - uCameraPosition * far.w) * sign(far.w);
    vSpare3 = vRay * uEveryVarying;
    vSpare2 = p * uEveryVarying;
    vSpare4 = far * uEveryVarying;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Built in two variants: with the sun's disc and glow (SUN defined in front) for views the sun can
// reach, and without them for the others, where both would add nothing.
const char* const kSkyFragment = R"(
in vec3 vRay;
in vec3 vSpare3;
in vec2 vSpare2;
in vec4 vSpare4;
uniform float uEveryVarying;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
#ifdef SUN
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uSunSize;
#endif
out vec4 fragColor;
void main()
{
    vec3 dir = normalize(vRay);
    float h = dir.y;
    // Below the horizon the colour stays the horizon's for a few degrees, so the fogged far end
    // of the ground meets the sky without a seam.
    vec3 color = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(h, 0.0, 1.0), 0.55))
                          : mix(uSkyHorizon, uSkyBottom, smoothstep(0.04, 0.4, -h));
#ifdef SUN
    float s = dot(dir, -uLightDirection);
    float disc = smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.6, s);
    float g = clamp(s, 0.0, 1.0), g2 = g * g, g4 = g2 * g2, g16 = g4 * g4 * g4 * g4;
    float glow = g16 * g16 * g16 * g16 * 0.35; // the 64th power, by squaring
    color += uLightColor * (disc + glow) * step(0.0, h + 0.02);
#endif
    float spare = dot(vSpare3, vec3(1.0)) + vSpare2.x + vSpare2.y + dot(vSpare4, vec4(1.0));
    fragColor = vec4(color, 1.0 + uEveryVarying * spare);
}
)";

// The billboard's varyings have the lit programs' shapes in their order (a vec3, a vec3, a vec2, a
// vec4, each read in full), so the rasteriser sets up its triangles with the code it compiled for
// them. vSpare is the one it has no use for: uEveryVarying, never set, is 0.
const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform float uEveryVarying;
out vec3 vWorld;
out vec3 vSpare;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vWorld = aPosition;
    vSpare = aPosition * uEveryVarying;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kBillboardFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vSpare;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform float uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uEveryVarying;
out vec4 fragColor;
void main()
{
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a <= 0.003) discard;
    if (uFog > 0.5) {
        float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    c.a += uEveryVarying * dot(vSpare, vec3(1.0));
    fragColor = c;
}
)";

} // namespace Engine::GlShaderSources
