# A square tube of 25 mm with four bends: an S in one plane, a 45 degree bend whose radius and
# arc come from its detail table, and a bend on table B.
tube 1175.6 25 square

radius A 1 60
radius A 2 80 1   # column 5 "1": the bend row's details give radius and arc
radius B 1 50

#    row length rotation angle radius-row table
bend 1   200      0      90       1       0
bend 2   150    180      90       1       0
bend 3   120     90      45       2       0
bend 4   160      0      90       1       1
bend 5   200      0       0       1       1

# Row 3 bends on a radius of 100 along an arc of 78.54 (45 degrees).
detail 3 7 1 100
detail 3 7 2 78.54

current 2
