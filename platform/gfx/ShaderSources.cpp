/*
 * Holds the GLSL text of three vertex and fragment shader pairs, for lit world meshes, shadow
 * casters and canvas quads, and puts the dialect header in front of a body. The shadow pair yields
 * depth from the light's point of view, which the world pair looks up through the same light
 * matrix to darken direct light. Outputs of each vertex shader must match the inputs of its
 * fragment shader in name and type, and attribute locations are fixed in the text, so vertex
 * layouts have to agree with them.
 */
#include "platform/gfx/ShaderSources.h"

namespace Platform::Gfx::Shaders {

// GLSL wants the version line ahead of everything but blanks and comments, so the bodies carry
// none and it is prepended here.
std::string WithVersion(const char* body, bool es) {
    // ES fragment shaders have no default precision for float, nor has sampler2DShadow in any ES
    // stage; without these lines the bodies would not compile there.
    std::string s = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                         "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"
                       : "#version 330 core\n";
    s += body;
    return s;
}

// The four model attributes are matrix columns. The normal shortcut holds while those columns are
// perpendicular, so a sheared matrix would tilt it. With scale (2, 1, 1), normal (1, 1, 0) is
// divided to (0.25, 1, 0) and then multiplied to (0.5, 1, 0). Its length is left for the fragment
// shader to normalize.
const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPosition;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix: divide by each axis's squared scale.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vUv = aUv;
    vColor = aColor;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Shadow averages nine depth comparisons, so it returns 0 to 1, and points outside the map count
// as lit. The bias grows as light grazes the surface, to stop self-shadowing: 0.002 at ndl 0.5,
// with the 0.0008 floor from 0.8 up. Shadows scale direct light and leave ambient alone: strength
// 0.6 with a third of the samples lit keeps 0.6 of it.
const char* const kWorldFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;
uniform vec3 uToLight;       // unit vector towards the light
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowTexel;  // 1 / shadow map size
uniform int uShadows;        // 1: sample the shadow map
uniform int uUseTexture;
uniform int uUnlit;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;

float Shadow(float ndl) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - ndl), 0.0008);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
        }
    }
    return sum / 9.0;
}

void main() {
    vec4 base = vColor;
    if (uUseTexture == 1) base *= texture(uTexture, vUv);
    if (uUnlit == 1) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, uToLight), 0.0);
    float lit = ndl;
    if (uShadows == 1 && ndl > 0.0) lit *= 1.0 - uShadowStrength * (1.0 - Shadow(ndl));
    // Hemisphere ambient: faces turned up get a little more, so low-poly shapes stay readable.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    fragColor = vec4(base.rgb * (ambient + uLightColor * lit), base.a);
}
)";

// Uses the same locations as kWorldVertex for position and model columns, so one instance layout
// can feed both. The transform must stay the same too, or the depths compared later would not line
// up.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The depth comes from gl_Position, not from this constant colour. No texture or alpha is read, so
// cut-out texels still cast a shadow.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Interpolating aShape.xy gives each pixel its offset from the centre. Half size, fill and mode
// must be equal on all corners of a quad, or pixels would get blended values.
const char* const kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // xy: offset from the quad's centre, zw: half size
layout(location = 4) in vec4 aFill;   // corner radius, fill method (-1 none), origin, amount
layout(location = 5) in vec2 aMode;   // 0 colour, 1 texture, 2 coverage; clockwise (1) or not
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill;
out vec2 vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    vMode = aMode;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// The box distance is negative inside, so coverage is 0.5 on the edge and fades over about a
// pixel. The fill method is rounded with floor because int() truncates towards zero and would turn
// -1 (none) into 0. Methods 0 and 1 cut along x and y; the others sweep an angle from start, over
// a full turn (4), a half turn (3) or a quarter turn. For method 4, origin 0, clockwise, amount
// 0.25, t (0.25, 0.25) lies at 45 degrees, within 90, and stays; (0.75, 0.25) wraps from -45 to
// 315 and is discarded.
const char* const kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
in vec2 vMode;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
const float PI = 3.14159265;

float RoundedBoxDistance(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

vec2 Rotate(vec2 v, float a) {
    float c = cos(a);
    float s = sin(a);
    return vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// t: position in the quad, 0 to 1 from the bottom left.
bool InsideFill(vec2 t, int method, int origin, float amount, bool clockwise) {
    if (amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    if (method == 0) return origin == 0 ? t.x <= amount : t.x >= 1.0 - amount;
    if (method == 1) return origin == 0 ? t.y <= amount : t.y >= 1.0 - amount;
    vec2 center;
    vec2 start;
    float range;
    if (method == 4) {
        center = vec2(0.5);
        range = 2.0 * PI;
        start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    } else if (method == 3) {
        range = PI;
        vec2 inward = origin == 0 ? vec2(0.0, 1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, -1.0) : vec2(-1.0, 0.0);
        center = vec2(0.5) - inward * 0.5;
        start = Rotate(inward, clockwise ? 0.5 * PI : -0.5 * PI);
    } else {
        range = 0.5 * PI;
        center = origin == 0 ? vec2(0.0, 0.0) : origin == 1 ? vec2(0.0, 1.0) : origin == 2 ? vec2(1.0, 1.0) : vec2(1.0, 0.0);
        vec2 bisector = normalize(vec2(0.5) - center);
        start = Rotate(bisector, clockwise ? 0.25 * PI : -0.25 * PI);
    }
    vec2 p = t - center;
    float ccw = atan(start.x * p.y - start.y * p.x, dot(start, p));
    float a = clockwise ? -ccw : ccw;
    if (a < 0.0) a += 2.0 * PI;
    return a <= amount * range;
}

void main() {
    vec4 c = vColor;
    int mode = int(vMode.x + 0.5);
    if (mode == 1) c *= texture(uTexture, vUv);
    else if (mode == 2) c.a *= texture(uTexture, vUv).r;
    float radius = vFill.x;
    if (radius > 0.0) {
        float d = RoundedBoxDistance(vShape.xy, vShape.zw, radius);
        c.a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    int method = int(floor(vFill.y + 0.5));
    if (method >= 0) {
        vec2 t = vShape.xy / max(2.0 * vShape.zw, vec2(1e-6)) + 0.5;
        if (!InsideFill(t, method, int(vFill.z + 0.5), vFill.w, vMode.y > 0.5)) discard;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace Platform::Gfx::Shaders
