#version 120
// Every program's vertex stage: window-pixel positions through the projection.
attribute vec3 position;
attribute vec4 colour;
attribute vec2 texcoord;
uniform mat4 projMatrix;
varying vec4 vColour;
varying vec2 vTexcoord;

void main()
{
    vColour = colour;
    vTexcoord = texcoord;
    gl_Position = projMatrix * vec4(position, 1.0);
}
