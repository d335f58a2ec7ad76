#version 120
// The vertex colour wherever the texture is opaque: silhouettes and flashes.
uniform sampler2D texture0;
varying vec4 vColour;
varying vec2 vTexcoord;

void main()
{
    float alpha = texture2D(texture0, vTexcoord).a;
    gl_FragColor = vec4(vColour.rgb, vColour.a * alpha);
}
