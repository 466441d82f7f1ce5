// A browser walks the wizard's first pages against a stand-in backend: the
// summary, the product and release selection, the component page with its
// groups, alternatives, select-all links and the dependency notice, and the
// settings page with a refused value.
//   BASE_URL and TOKEN from the environment.
import { check, finish, launchBrowser, openPage, productNameLayout, refusedRowMarking, snapshot } from './browser.mjs';

const base = process.env.BASE_URL;
const browser = await launchBrowser();
try {
    const { page } = await openPage(browser);
    await page.goto(`${base}?secret=${process.env.TOKEN}`);
    await page.goto(`${base}summary.html`);
    await snapshot(page, 'summary');
    const rows = page.locator('#products tr');
    check(await rows.count() === 2, 'the summary lists both products');
    check((await rows.first().innerText()).includes('Tavik <Panel>'), 'a product name with markup shows as text');
    check((await page.locator('#products').innerText()).includes('v. 10.2'), 'the best upgrade is shown');
    check(await page.locator('li.install_upgrade_product a').count() === 1, 'install or upgrade is enabled');
    check(await page.locator('li.update_components.disabled').count() === 1, 'update components is disabled');

    await Promise.all([page.waitForNavigation(), page.click('li.install_upgrade_product a')]);
    check(new URL(page.url()).pathname === '/iup.html', 'the action leads to the selection page');
    check(await page.isDisabled('#submitProds'), 'continue waits for a product');
    const nameLayout = async (product) => productNameLayout(page, `#row_${product} td.product`, `#row_${product} td.product h3`);
    for (const product of ['tavik', 'webloom']) {
        const layout = await nameLayout(product);
        check(layout.hit && !layout.overlaps && !layout.repeats, `${product}: the name stands beside its one icon ${JSON.stringify(layout)}`);
    }
    await page.check('#checker_webloom');
    check(await page.getAttribute('#row_webloom', 'class') === 'selected', 'the chosen product\'s row is marked');
    const ticked = await nameLayout('webloom');
    check(ticked.hit && !ticked.overlaps && !ticked.repeats, `a chosen row keeps its one icon beside the name ${JSON.stringify(ticked)}`);
    await snapshot(page, 'selection');
    check(await page.isEnabled('#rels_webloom'), 'choosing a product enables its release');
    check(await page.locator('#itypes_webloom option').count() === 2, 'the installation types are filled in');
    await page.selectOption('#itypes_webloom', 'minimal');
    check((await page.innerText('#webloom_itypes_desc')) === 'The <b>least</b>', 'the type description shows as text');
    check(await page.isEnabled('#submitProds'), 'continue is enabled');
    await Promise.all([page.waitForNavigation(), page.click('#submitProds')]);
    check(new URL(page.url()).pathname === '/select_components.html', 'the choice leads to the component page');

    await snapshot(page, 'components');
    check((await page.innerText('#numbering_tavik_mail')) === '(2 of 3 selected)', 'the group counts its members');
    check(await page.isChecked('#tavik_mail'), 'the group box follows its members');
    check(await page.isChecked('#tavik_apache'), 'the installed alternative is chosen');
    // The group's marker: its image stands in the group's own row, at the
    // point that takes the click, whether the group is open or not.
    const marker = () => page.evaluate(() => {
        const item = document.getElementById('tavik_mail_marker');
        const mark = item.querySelector(':scope > .plus-minus').getBoundingClientRect();
        const row = item.querySelector(':scope > label').getBoundingClientRect();
        const middle = (mark.top + mark.bottom) / 2;
        return {
            image: getComputedStyle(item.querySelector(':scope > .plus-minus')).backgroundImage,
            inRow: middle >= row.top && middle <= row.bottom && mark.right <= row.left + 1,
            takesClick: document.elementFromPoint(mark.left + 4, middle).className === 'plus-minus',
        };
    });
    const closed = await marker();
    check(closed.image.includes('expand.gif') && closed.inRow && closed.takesClick, `a closed group's marker is in its row ${JSON.stringify(closed)}`);
    await page.click('#tavik_mail_marker .plus-minus');
    check(await page.isVisible('#tavik_imap'), 'a group folds open');
    const open = await marker();
    check(open.image.includes('collapse.gif') && open.inRow && open.takesClick, `an open group's marker stays in its row ${JSON.stringify(open)}`);
    await snapshot(page, 'components-open');
    await page.click('#tavik_imap');
    check((await page.innerText('#numbering_tavik_mail')) === '(3 of 3 selected)', 'checking a member updates the counter');
    await page.click('text=None');
    check(!(await page.isChecked('#tavik_imap')) && !(await page.isChecked('#tavik_dns')), 'none clears the selectable boxes');
    check(await page.isChecked('#tavik_smtp'), 'a required component stays checked');
    check(await page.isEnabled('#continue_button'), 'a required component keeps continue enabled');
    check(await page.isDisabled('#tavik_nginx'), 'an alternative group without its box has its choices disabled');
    await page.click('text=Select all');
    check(await page.isChecked('#tavik_dns') && await page.isChecked('#tavik_web_checker'), 'select all checks the product');
    check(await page.isEnabled('#tavik_nginx'), 'the alternatives open again');
    await page.check('#tavik_nginx');
    await Promise.all([page.waitForNavigation(), page.click('#continue_button')]);
    check((await page.innerText('.msg-warning')).includes('For POP3 server: IMAP server, SMTP & more'),
          'the dependency notice lists what is needed');

    await page.goto(`${base}cp.html`);
    check(await page.isEnabled('#tavik_mail_host'), 'a checked box leaves its settings enabled');
    await page.click('#tavik_mail_on');
    check(await page.isDisabled('#tavik_mail_host'), 'clearing the box disables the settings under it');
    check(!(await page.isVisible('#tavik_db_port')), 'the settings of an entry not chosen are hidden');
    await page.selectOption('#tavik_db', 'mysql');
    check(await page.isVisible('#tavik_db_port'), 'choosing the entry shows its settings');
    await page.fill('#tavik_hostname', 'bad host');
    await Promise.all([page.waitForNavigation(), page.click('#continue_button')]);
    check((await page.innerText('.msg-warning')).includes('Some fields are empty or contain improper values'),
          'refused values bring the page back with the notice');
    check((await page.innerText('.form-error-description')) === 'The host name is not valid.',
          'the refused value is marked with its reason');
    const marking = await refusedRowMarking(page);
    check(marking.rowDiffers && marking.nameDiffers && marking.reasonStandsOut && marking.reasonBelow,
          `the refused row looks different from the accepted ones ${JSON.stringify(marking)}`);
    await snapshot(page, 'settings');
    await page.fill('#tavik_hostname', 'panel.example.com');
    check(page.problems.length === 0, `no script error and no alert on the wizard pages ${page.problems.join('; ')}`);
} finally {
    await browser.close();
}
finish();
