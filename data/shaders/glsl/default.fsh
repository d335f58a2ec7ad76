#version 120
// Texture times vertex colour.
uniform sampler2D texture0;
varying vec4 vColour;
varying vec2 vTexcoord;

void main()
{
    gl_FragColor = texture2D(texture0, vTexcoord) * vColour;
}
