#pragma once
// Everything a program calls, one header per area. Commands take and return plain values and
// refer to engine objects by ID only. A command given a missing ID reports an error (see
// Errors.h) and returns the zero of its type; the few that stay silent (the Exists queries,
// most deletes) say so in their comments.
#include <orbix/Application.h>
#include <orbix/Camera.h>
#include <orbix/Casts.h>
#include <orbix/Desktop.h>
#include <orbix/Errors.h>
#include <orbix/Files.h>
#include <orbix/Folders.h>
#include <orbix/Fonts.h>
#include <orbix/Frame.h>
#include <orbix/Images.h>
#include <orbix/Input.h>
#include <orbix/Joysticks.h>
#include <orbix/Keys.h>
#include <orbix/Lights.h>
#include <orbix/Music.h>
#include <orbix/Objects.h>
#include <orbix/Particles.h>
#include <orbix/Print.h>
#include <orbix/Random.h>
#include <orbix/Shaders.h>
#include <orbix/Sound.h>
#include <orbix/Sprites.h>
#include <orbix/Text.h>
#include <orbix/Transforms.h>
#include <orbix/Tweens.h>
#include <orbix/Tweens3D.h>
#include <orbix/Window.h>
