# A round tube of 20 mm with four bends on two radii of table A: a bend, a bend the same way,
# one back the other way, and one out of their plane.
tube 1089.9 20 round

radius A 1 40
radius A 2 60

#    row length rotation angle radius-row table
bend 1   150      0      90       1       0
bend 2   250      0      45       2       0
bend 3   120    180      45       2       0
bend 4   200     90      90       1       0
bend 5   150      0       0       1       0

current 3
