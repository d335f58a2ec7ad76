#version 120
// World sprites: the texel's colour looked up in the world's grading image (a
// 256 x 16 strip of 16 blue slices, one 16 x 16 red-green square each, on unit 1),
// then tinted by the vertex colour and blended toward maskColour by its alpha.
uniform sampler2D texture0;
uniform sampler2D grading;
uniform vec4 maskColour;
varying vec4 vColour;
varying vec2 vTexcoord;

vec3 grade(vec3 c)
{
    float slice = c.b * 15.0;
    float lower = floor(slice);
    float upper = min(lower + 1.0, 15.0);
    float x = (c.r * 15.0 + 0.5) / 256.0;
    float y = (c.g * 15.0 + 0.5) / 16.0;
    vec3 a = texture2D(grading, vec2(x + lower / 16.0, y)).rgb;
    vec3 b = texture2D(grading, vec2(x + upper / 16.0, y)).rgb;
    return mix(a, b, slice - lower);
}

void main()
{
    vec4 texel = texture2D(texture0, vTexcoord);
    vec3 graded = grade(texel.rgb);
    vec3 tinted = graded * vColour.rgb;
    gl_FragColor = vec4(mix(tinted, maskColour.rgb, maskColour.a), texel.a * vColour.a);
}
