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
// rim, highlight, fill, fog) is left out by the preprocessor instead of skipped by a branch, as a
// software rasteriser shades every path of a branch for each block of pixels. GlLitPass puts the
// #define lines (SHADED, TOON, SHADOWS, SHADOW_TAPS4, RIM, SPECULAR, FILL, FOG, TEXTURED) in front.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uRim;
uniform float uSpecular;
uniform float uFill;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;        // start, end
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
#ifdef TOON
    float diffuse = smoothstep(-0.02, 0.06, d) * 0.55 + smoothstep(0.32, 0.42, d) * 0.45;
#else
    float diffuse = clamp((d + 0.35) / 1.35, 0.0, 1.0);
#endif
#ifdef SHADOWS
    float lit = mix(1.0 - uShadowStrength, 1.0, Lit(n, toLight));
#else
    float lit = 1.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * diffuse * lit;
#if defined(RIM) || defined(SPECULAR) || defined(FILL)
    vec3 toEye = normalize(uCameraPosition - vWorld);
#endif
#ifdef FILL
    light += uFill * clamp(dot(n, toEye), 0.0, 1.0);
#endif
    vec3 color = base.rgb * light + uEmission;
#ifdef RIM
    color += uRim * pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * (0.4 + 0.6 * lit) * uLightColor;
#endif
#ifdef SPECULAR
    color += uSpecular * pow(clamp(dot(n, normalize(toLight + toEye)), 0.0, 1.0), 40.0) * lit * uLightColor;
#endif
#endif
#ifdef FOG
    float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
#endif
    fragColor = vec4(color, base.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main()
{
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uSunSize;
out vec4 fragColor;
void main()
{
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    // Below the horizon the colour stays the horizon's for a few degrees, so the fogged far end
    // of the ground meets the sky without a seam.
    vec3 color = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(h, 0.0, 1.0), 0.55))
                          : mix(uSkyHorizon, uSkyBottom, smoothstep(0.04, 0.4, -h));
    if (uSunSize > 0.0) {
        float s = dot(dir, -uLightDirection);
        float disc = smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.6, s);
        float glow = pow(clamp(s, 0.0, 1.0), 64.0) * 0.35;
        color += uLightColor * (disc + glow) * step(0.0, h + 0.02);
    }
    fragColor = vec4(color, 1.0);
}
)";

const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main()
{
    vColor = aColor;
    vUv = aUv;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kBillboardFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform float uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main()
{
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a <= 0.003) discard;
    if (uFog > 0.5) {
        float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

} // namespace Engine::GlShaderSources
