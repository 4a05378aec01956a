// What to type to bring one board to another, for the end-to-end tests that
// must show a known board, by the page's tests' solver:
//
//   node board_path.mjs "FROM" "TO"   -> the tiles to type, one after another
//
// Each board is its 16 numbers in reading order, 0 the empty cell.
import {pathTo} from '../web/fifteen_solver.mjs';

const board = text => text.trim().split(/\s+/).map(Number);
console.log(pathTo(board(process.argv[2]), board(process.argv[3])).join(' '));
