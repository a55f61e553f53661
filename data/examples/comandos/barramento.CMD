{ Barramento tri-state: carrega, simula e lista }
ledef(barramento)
simula(500)
indet
visclear
vis+(EA, EB, EC, BUS)
vislist
