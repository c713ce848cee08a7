// The game's pixel shaders and the centring blits.
#pragma once
