#pragma once

// DrawTerminator: the night side of the disc and the terminator line, through the port.

namespace cratera {

class Port;
class Projection;

// Colours of the terminator (16-bit channels): the half-tone band's "on" pixels are the shell's
// dark grey, the night beyond it is nearly black, the line is red.
// `colongitudeDeg` places the terminator; `ageDays` (the Moon's age at the last recompute) says
// on which side of it the dark night begins. While printing only the line is drawn.
//
// 1. The lune between the night limb and the terminator, filled with the 50 % checker of dark
//    grey multiplied into the map: the map shows through every other pixel, and the pixels
//    between are darkened alike in every channel (a grey stays grey).
// 2. The lune from the night limb to 2 degrees beyond the terminator, filled nearly black.
// 3. The terminator's meridian with a 2-pixel red pen; the pen returns to 1 pixel.
void DrawTerminator(Port& port, const Projection& projection, double colongitudeDeg,
                    double ageDays, bool printing);

}  // namespace cratera
