// The player's table of field offsets (player/src/fields.js) against the model's constants as
// record_fields prints them: every name on both sides, with the same value. A field moved, added
// or dropped on one side alone fails here, before any project plays wrong.
//   node record_fields_test.js FIELDS_JS RECORD_FIELDS_EXECUTABLE
'use strict';
const fs = require('fs');
const vm = require('vm');
const { execFileSync } = require('child_process');

const [tablePath, printer] = process.argv.slice(2);
const context = {};
vm.runInNewContext(fs.readFileSync(tablePath, 'utf8'), context);
if (!context.FIELDS) throw new Error(`${tablePath} defines no FIELDS table`);

const player = new Map();
for (const [group, fields] of Object.entries(context.FIELDS)) {
  for (const [name, value] of Object.entries(fields)) player.set(`${group}.${name}`, value);
}
const model = new Map(execFileSync(printer, { encoding: 'utf8' }).trim().split('\n').map((line) => {
  const [name, value] = line.split(' ');
  return [name, Number(value)];
}));

const faults = [];
for (const [name, value] of model) {
  if (!player.has(name)) faults.push(`${name}: ${value} in the model, missing from the player's table`);
  else if (player.get(name) !== value) faults.push(`${name}: ${value} in the model, ${player.get(name)} in the player's table`);
}
for (const name of player.keys()) if (!model.has(name)) faults.push(`${name}: in the player's table, unknown to the model`);

faults.forEach((fault) => console.log(fault));
console.log(`${model.size} fields of the model, ${player.size} of the player's table, ${faults.length} differences`);
process.exit(faults.length ? 1 : 0);
