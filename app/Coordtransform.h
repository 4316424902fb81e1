// The view rotation transform: turns and shifts the view about and along the screen's axes, keeping a
// record of the turn applied so far so that each turn is about the axis as the viewer sees it.
#pragma once

// The screen's X, Y and Z axes in drawing coordinates (its columns), row-major; the transpose of the
// rotation held in the model-view matrix. Starts as the identity.
extern double ViewAxes[9];
// The last rotation multiplied onto the OpenGL matrix, column-major; its translation stays 0.
extern double ViewMatrix[16];

// op 1, 2, 3: shift the current OpenGL matrix by `value` along the screen's X, Y, Z axis;
// op 4, 5, 6: turn it by `value` degrees about the screen's X, Y, Z axis;
// op 7: forget the recorded turn (the OpenGL matrix keeps it); any other op changes nothing.
// Needs a current rendering context.
void ViewTransform(int op, double value);

// R (row-major) = the rotation by `angle` degrees about the unit vector `axis`, right-handed.
void AxisAngleMatrix(double angle, const double axis[3], double R[9]);
// C = A B, all row-major 3 x 3; C must not share storage with A or B.
void MatMul3(const double A[9], const double B[9], double C[9]);
